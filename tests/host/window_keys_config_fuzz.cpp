// keys.cfg and window.cfg as any bytes. keys.cfg: every slot bound stays one
// of the thirteen, the host keys (F5..F9, F11, F12, Alt) stay unbound, and a
// problem is reported only for a line that exists. window.cfg: a placement
// read is in its ranges and writes back as itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/key_bindings.h"
#include "host/window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> problems;
    const tn::KeyBindings bindings = tn::parseKeyBindings(text, problems);
    for (const auto& [code, slot] : bindings.keys) {
        if (slot < -1 || slot >= 13) std::abort();
    }
    for (const int32_t slot : bindings.padSlots) {
        if (slot < -1 || slot >= 13) std::abort();
    }
    const tn::KeyBindings standard;
    for (const int32_t hostKey : {0x74, 0x75, 0x76, 0x77, 0x78, 0x7A, 0x7B, 0x12}) {
        if (bindings.slotOfKey(hostKey) != standard.slotOfKey(hostKey)) std::abort();
    }
    size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    if (problems.size() > lines) std::abort();

    tn::WindowPlacement placement;
    if (tn::parseWindowPlacement(text, placement)) {
        if (placement.width < 100 || placement.width > 100000 || placement.height < 100 || placement.height > 100000 ||
            placement.dpi < 48 || placement.dpi > 960)
            std::abort();
        tn::WindowPlacement again;
        if (!tn::parseWindowPlacement(tn::formatWindowPlacement(placement), again) || !(again == placement))
            std::abort();
        tn::placementAtDpi(placement, 960);
    }
    return 0;
}
