// Press scripts: the dump run's key presses written as a timeline in a file
// (--script FILE), for runs too long for --press options. One command a
// line, time running forward from frame 0; '#' starts a comment.
//
//   wait N          N frames pass
//   at F            time runs on to frame F
//   press KEY [N]   KEY goes down now and up N frames later (default 2); no time passes
//   hold KEY N      press KEY N, then wait N
//   tap KEY         press KEY 2, then wait 5 (a menu step)
//   shot NAME       the frame made now is also written to <dump>-NAME.bmp
//   trace N         the game's state on stdout for each of the next N frames
//   include FILE    the commands of FILE (a path relative to this file's folder)
//
// KEY: a key's name (up down left right fire soft back star pound key0..key9
// and the other names of host/script_words.h) or its key code as a number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/launch_options.h"

namespace tn {

struct ScriptShot {
    int32_t frame = 0;
    std::string name;
    bool operator==(const ScriptShot&) const = default;
};

struct PressScript {
    std::vector<ScriptedPress> presses;
    std::vector<ScriptShot> shots;
    std::vector<std::pair<int32_t, int32_t>> traces;  // first frame, frame count
    int32_t endFrame = 0;                             // the frame time has run on to
    std::string error;                                // empty when the script was read
};

// Reads the script at path. On a fault, error names the file, the line and
// what is wrong, and the other fields are not to be used.
PressScript readPressScript(const std::string& path);
// The same for a script's text; folder is where include looks.
PressScript parsePressScript(const std::string& text, const std::string& name, const std::string& folder);

}  // namespace tn
