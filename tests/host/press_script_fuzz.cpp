// A press script as any bytes: either a fault is named, or every press is
// inside the script's time and lasts at least a frame, and shots keep order.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/press_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Includes name files; keep them to a folder that holds none.
    tn::PressScript s = tn::parsePressScript(text, "fuzz", "/nonexistent-folder");
    if (!s.error.empty()) return 0;
    if (s.endFrame < 0 || s.endFrame > 2000000) std::abort();
    for (const tn::ScriptedPress& p : s.presses)
        if (p.frame < 0 || p.frame > s.endFrame || p.duration < 1) std::abort();
    for (size_t i = 1; i < s.shots.size(); ++i)
        if (s.shots[i].frame < s.shots[i - 1].frame) std::abort();
    return 0;
}
