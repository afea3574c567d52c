// display.cfg as any bytes: the parse must end with every field in its
// range, and the settings written back must read as the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/display_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tn::DisplaySettings settings;
    tn::parseDisplayConfig(text, settings);
    if (settings.logicHz < 5 || settings.logicHz > 120) std::abort();
    if (settings.aspectMode < 0 || settings.aspectMode >= tn::kAspectModeCount) std::abort();
    if (settings.integerScaling != 0 && settings.integerScaling != 1) std::abort();
    tn::DisplaySettings again;
    tn::parseDisplayConfig(tn::formatDisplayConfig(settings), again);
    if (again.startFullscreen != settings.startFullscreen || again.integerScaling != settings.integerScaling ||
        again.logicHz != settings.logicHz || again.aspectMode != settings.aspectMode ||
        again.fpsSetting != settings.fpsSetting)
        std::abort();
    return 0;
}
