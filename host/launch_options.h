// The game program's command line, parsed once at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn {

// --press K@F:D: press game key K at frame F, release it at frame F + D; K is
// a key code or a key name of host/script_words.h.
struct ScriptedPress {
    int32_t keyCode = 0;
    int32_t frame = 0;
    int32_t duration = 3;
    bool operator==(const ScriptedPress&) const = default;
};

struct LaunchOptions {
    std::string dataFolder = ".";       // --data; "." runs the data-folder search
    std::string savesFolder = "saves";  // --saves; "saves" picks the per-user folder
    std::string dumpPath;               // --dump: headless run that ends with a BMP
    int32_t frameCount = 30;            // --frames
    bool stats = false;                 // --stats
    bool soundTest = false;             // --sound-test
    bool watchEnemies = false;          // --watch-enemies
    int32_t simFps = 0;                 // --sim-fps, 0 = off
    int32_t dumpWidth = 240;            // --width
    int32_t windowMode = -1;            // -1 display.cfg decides, 0 --windowed, 1 --fullscreen
    int32_t logicRate = 0;              // --hz, 0 = display.cfg decides
    int32_t startLevel = -1;            // --level L:R, -1 = off
    int32_t startRoom = 0;
    uint32_t fuzzSeed = 0;               // --fuzz, 0 = off
    std::vector<ScriptedPress> presses;  // --press, in command-line order
    std::string scriptPath;              // --script: presses, shots and traces from a file
    int32_t clockMillis = -1;            // --clock: fixed clock for reproducible dump runs, -1 = off
    std::string presenter;               // --present gdi|d3d11; empty: the program chooses
};

// args[0] is the program path and is skipped. Never fails: unknown arguments
// are ignored, numbers that do not parse read as 0, pattern fields that do
// not parse keep their previous value.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args);

// A decimal int the way "%d" reads one: leading white space, optional sign,
// digits, the rest ignored; 0 without digits. Out-of-range values saturate.
int32_t readInt(const std::string& text);

}  // namespace tn
