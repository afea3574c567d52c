// The front end: the title scene's timers, the sub-screen, the help
// demonstration, text entry and completion codes.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct FrontEndState {
    int32_t frontBlinkTimer = 0;  // ms
    int32_t frontBlink = 0;       // 0/1
    int32_t frontDelay = 0;       // ms
    bool titleScenePlaced = false;
    int32_t frontScreen = 0;
    bool loadAfterConfirm = false;  // the slot confirmation leads to a new game, not a deletion
    int32_t demoCounter = 0;        // help demonstration
    int32_t demoShots = 0;
    Arr<int8_t> nameBuffer = blanks(15);  // text entry
    Arr<int8_t> numberBuffer = blanks(10);
    Arr<int32_t> codeFactors = Arr<int32_t>(2);
    Arr<int32_t> codeSymbols = Arr<int32_t>(16);

    static Arr<int8_t> blanks(int32_t n) {
        Arr<int8_t> text(n);
        for (int32_t i = 0; i < n; ++i) text.at(i) = ' ';
        return text;
    }
};

}  // namespace tn
