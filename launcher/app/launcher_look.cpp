/*
 * Maps button ids and launcher flags to positions, captions, colours and usable controls. The
 * functions depend only on their arguments and the constant button order, so the same state gives
 * the same look.
 */
#include "launcher/app/launcher_look.h"

namespace tn {

int buttonIndex(ButtonId id) {
    for (int i = 0; i < 5; ++i)
        if (kButtonOrder[i] == id) return i;
    // Callers that index an array with the result must pass one of the five listed ids.
    return -1;
}

const char* buttonCaption(ButtonId id) {
    switch (id) {
        case ButtonId::Choose:
            return "Choose file\xE2\x80\xA6";
        case ButtonId::Play:
            return "Play";
        case ButtonId::Update:
            return "Update";
        case ButtonId::Fullscreen:
            return "Fullscreen";
        case ButtonId::Windowed:
            return "Windowed";
    }
    return "";
}

ButtonLook buttonLook(bool primary, bool selected, bool pressed, bool hovered, bool disabled) {
    // The order of the tests is the priority: disabled hides every other state, primary ignores
    // selected, and pressed beats hovered.
    if (disabled) return {{30, 26, 20}, {48, 40, 30}, {100, 92, 78}};
    if (primary) {
        Rgb fill = pressed ? Rgb{168, 128, 56} : hovered ? Rgb{240, 190, 100} : Rgb{224, 178, 88};
        return {fill, {250, 210, 140}, {28, 20, 8}};
    }
    if (selected) return {pressed ? Rgb{78, 60, 32} : Rgb{64, 48, 24}, {224, 178, 88}, {224, 178, 88}};
    if (pressed) return {{48, 40, 28}, {70, 58, 38}, {230, 224, 210}};
    if (hovered) return {{48, 40, 28}, {120, 98, 46}, {230, 224, 210}};
    return {{30, 26, 42}, {70, 58, 38}, {230, 224, 210}};
}

ControlStates controlStates(bool dataReady, bool installing, bool updating, bool windowed, UpdateState update) {
    const bool busy = installing || updating;
    ControlStates c;
    c.chooseEnabled = !busy;
    c.playEnabled = dataReady && !busy;
    c.togglesEnabled = !busy;
    c.fullscreenSelected = !windowed;
    c.windowedSelected = windowed;
    // Unlike the other buttons, which are only disabled during an install or update, this one
    // disappears.
    c.updateShown = update == UpdateState::Available && !busy;
    return c;
}

}  // namespace tn
