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
    Arr<int32_t> codeSymbols = Arr<int32_t>(16);  // code 0's eight symbols, then code 1's
    int32_t titleTimer = 0;                       // steps of the title scene's pause

    // Text entry: the buffer being edited (the name buffer while
    // nameFieldActive), the caret, the multi-tap position in multiTapTable,
    // the digit of the last entry (lastTapDigit -1 after the caret moved) and
    // the game clock of the last write; the two fields' texts for the paint
    // side, and the accepted name.
    bool nameFieldActive = true;
    Arr<int8_t> activeBuffer = nameBuffer;
    int32_t caret = 0;
    int32_t tapGroupPos = 0;
    int32_t tapDigit = 0;
    int32_t lastTapDigit = -1;
    int64_t tapMillis = 0;
    Arr<String> entryTexts = Arr<String>{String(u""), String(u"")};
    String playerName;

    // The help pages' text box: the page laid out last (-1 forces a layout),
    // the box, its scroll bar colour (RGB), its lines and the first shown,
    // and whether the last frame reached the last line.
    int32_t helpPageShown = 0;
    int32_t textBoxX = 0;
    int32_t textBoxY = 0;
    int32_t textBoxWidth = 0;
    int32_t textBoxHeight = 0;
    int32_t textBoxColour = 0;
    Arr<String> textBoxLines;
    int32_t textBoxLineCount = 0;
    int32_t textBoxTop = 0;
    bool textBoxAtEnd = false;

    static Arr<int8_t> blanks(int32_t n) {
        Arr<int8_t> text(n);
        for (int32_t i = 0; i < n; ++i) text.at(i) = ' ';
        return text;
    }
};

}  // namespace tn
