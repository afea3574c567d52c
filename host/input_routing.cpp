/*
 * Turns keyboard and gamepad input into the game's key codes. A key or pad entry is looked up in
 * the bindings to get a slot, and the slot gives a code that depends on whether the menu or the
 * play mapping applies. InputRouter remembers which code each held input sent and counts the
 * holders of each code, so the sink hears one press and one release however many inputs share it.
 * Unbound digit keys bypass the slots. Keyboard and pad share the same held-key map and counts,
 * kept apart by their identities.
 */
#include "host/input_routing.h"

#include <cstddef>

#include "host/game_hooks.h"
#include "runtime/engine.h"
#include "runtime/key_codes.h"

namespace tn {

namespace {

// A default binding. Several keys may lead to one slot, but a key should stand in the table once:
// both slotOfKey and the KeyBindings constructor keep the first entry for a key.
struct KeyBinding {
    int32_t keyCode;
    int32_t slot;
};

constexpr KeyBinding kKeyBindings[] = {
    {vk::Left, inputslot::Left},
    {'A', inputslot::Left},
    {vk::Right, inputslot::Right},
    {'D', inputslot::Right},
    {vk::Up, inputslot::Up},
    {'W', inputslot::Up},
    {vk::Down, inputslot::Down},
    {'S', inputslot::Down},
    {vk::Space, inputslot::Jump},
    {vk::LShift, inputslot::Jump},
    {'J', inputslot::Fire},
    {'X', inputslot::Fire},
    {vk::LControl, inputslot::Fire},
    {vk::LButton, inputslot::Fire},
    {'K', inputslot::Wrench},
    {'C', inputslot::Wrench},
    {vk::Oem2, inputslot::Wrench},
    {'Q', inputslot::Ring},
    {vk::Tab, inputslot::Ring},
    {'E', inputslot::Ring},
    {vk::Escape, inputslot::Pause},
    {'P', inputslot::Pause},
    {vk::Return, inputslot::Enter},
    {vk::Back, inputslot::Back},
    {vk::RButton, inputslot::RingBack},
};

struct SlotCodes {
    int32_t play, menu;
};

// By slot: its code in the play mapping and in the menu mapping (0: none).
constexpr SlotCodes kSlotCodes[inputslot::kCount] = {
    {keycode::Left, keycode::Left},            // Left
    {keycode::Right, keycode::Right},          // Right
    {keycode::Up, keycode::Up},                // Up
    {keycode::Down, keycode::Down},            // Down
    {keycode::Up, keycode::Select},            // Jump
    {keycode::Select, keycode::Select},        // Fire
    {keycode::Select, 0},                      // LevelFire
    {keycode::Star, keycode::RightSoft},       // Wrench
    {keycode::Pound, keycode::RightSoft},      // Ring
    {keycode::LeftSoft, keycode::RightSoft},   // Pause
    {keycode::Select, keycode::Select},        // Enter
    {keycode::RightSoft, keycode::RightSoft},  // Back
    {keycode::Pound, keycode::RightSoft},      // RingBack
};

enum class PadInput { Button, StickLeft, StickRight, StickUp, StickDown, LeftTrigger, RightTrigger };

// button matters only for PadInput::Button and is 0 otherwise. slot is the default; polling reads
// the slot from the bindings instead.
struct PadEntry {
    PadInput input;
    uint16_t button;
    int32_t slot;
};

// An entry's index is also its place in padSlots and padDown_ and its offset from
// pad::kIdentityBase, so the order ties these together.
constexpr PadEntry kPadEntries[pad::kEntryCount] = {
    {PadInput::Button, pad::DpadLeft, inputslot::Left},
    {PadInput::StickLeft, 0, inputslot::Left},
    {PadInput::Button, pad::DpadRight, inputslot::Right},
    {PadInput::StickRight, 0, inputslot::Right},
    {PadInput::Button, pad::DpadUp, inputslot::Up},
    {PadInput::StickUp, 0, inputslot::Up},
    {PadInput::Button, pad::DpadDown, inputslot::Down},
    {PadInput::StickDown, 0, inputslot::Down},
    {PadInput::Button, pad::A, inputslot::Jump},
    {PadInput::Button, pad::B, inputslot::LevelFire},
    {PadInput::RightTrigger, 0, inputslot::LevelFire},
    {PadInput::Button, pad::X, inputslot::Wrench},
    {PadInput::LeftTrigger, 0, inputslot::Wrench},
    {PadInput::Button, pad::Y, inputslot::Ring},
    {PadInput::Button, pad::RightShoulder, inputslot::Ring},
    {PadInput::Button, pad::LeftShoulder, inputslot::Ring},
    {PadInput::Button, pad::Start, inputslot::Pause},
    {PadInput::Button, pad::Back, inputslot::Back},
};

// A stick direction presses beyond the outer threshold and, once held,
// stays pressed down to the inner one.
constexpr int32_t kStickPress = 16384;
constexpr int32_t kStickHold = 11500;
// Triggers have one threshold for press and release: 101 counts as pressed, 100 does not.
constexpr int32_t kTriggerPress = 100;

bool padPressed(const PadEntry& e, const PadState& s, bool held) {
    // Two thresholds stop a stick resting near the limit from flickering: 17000 presses, 12000
    // then still holds, 11000 lets go. From rest, 12000 is not a press.
    int32_t t = held ? kStickHold : kStickPress;
    switch (e.input) {
        case PadInput::Button:
            return (s.buttons & e.button) != 0;
        case PadInput::StickLeft:
            return s.thumbLX < -t;
        case PadInput::StickRight:
            return s.thumbLX > t;
        case PadInput::StickUp:
            return s.thumbLY > t;
        case PadInput::StickDown:
            return s.thumbLY < -t;
        case PadInput::LeftTrigger:
            return s.leftTrigger > kTriggerPress;
        case PadInput::RightTrigger:
            return s.rightTrigger > kTriggerPress;
    }
    return false;
}

}  // namespace

int32_t sidedKeyCode(int32_t keyCode, uint32_t scanCode) {
    if (keyCode != vk::Shift && keyCode != vk::Control && keyCode != vk::Menu) return keyCode;
    // The low byte tells left Shift from right Shift. The mask drops an extended-key prefix, the
    // part that sets right Ctrl and Alt apart, so either Ctrl gives LControl and either Alt gives
    // LMenu.
    switch (scanCode & 0xFF) {
        case 0x2A:
            return vk::LShift;
        case 0x36:
            return vk::RShift;
        case 0x1D:
            return vk::LControl;
        case 0x38:
            return vk::LMenu;
        default:
            return 0;
    }
}

// Looks in the default table only; the member function of the same name looks in the current
// bindings. Both return -1 for an unbound key.
int32_t slotOfKey(int32_t keyCode) {
    for (const KeyBinding& b : kKeyBindings) {
        if (b.keyCode == keyCode) return b.slot;
    }
    return -1;
}

KeyBindings::KeyBindings() {
    for (const KeyBinding& b : kKeyBindings) keys.emplace(b.keyCode, b.slot);
    for (int32_t i = 0; i < pad::kEntryCount; ++i) padSlots[i] = kPadEntries[i].slot;
}

int32_t KeyBindings::slotOfKey(int32_t keyCode) const {
    auto it = keys.find(keyCode);
    return it == keys.end() ? -1 : it->second;
}

// An unknown slot gives 0, the same as a slot without a code in this mapping, and slotPress
// ignores both.
int32_t slotCode(int32_t slot, bool menuMapping) {
    if (slot < 0 || slot >= inputslot::kCount) return 0;
    return menuMapping ? kSlotCodes[slot].menu : kSlotCodes[slot].play;
}

int32_t& InputRouter::holdCount(int32_t code) {
    // Every code comes from the slot tables (-7..42), well inside the array.
    return codeHoldCount_[static_cast<std::size_t>(code + 16) & 511];
}

int32_t InputRouter::codeHoldCount(int32_t code) const {
    // Codes outside the array report 0 here instead of being wrapped into it as holdCount would
    // do: 495 is the last one counted, 496 gives 0.
    if (code + 16 < 0 || code + 16 >= 512) return 0;
    return codeHoldCount_[static_cast<std::size_t>(code + 16)];
}

// Without a sink the event is dropped, but the hold counts have already been updated by the
// caller.
void InputRouter::pressed(int32_t code) {
    if (sink_) sink_->keyPressed(code);
}

void InputRouter::released(int32_t code) {
    if (sink_) sink_->keyReleased(code);
}

void InputRouter::translateKey(int32_t keyCode, bool down, bool repeat) {
    int32_t slot = bindings_.slotOfKey(keyCode);
    if (slot >= 0) {
        if (down) {
            slotPress(keyCode, slot, repeat);
        } else {
            slotRelease(keyCode);
        }
        return;
    }
    int32_t code = keyCode;
    // Number pad digits become the same codes as the main row. This comes after the slot lookup,
    // so a digit bound to a slot follows its binding.
    if (code >= vk::Numpad0 && code <= vk::Numpad9) code = keycode::digit(code - vk::Numpad0);
    if (code < keycode::Digit0 || code > keycode::Digit9) return;
    // Digits go straight through: two keys for the same digit are two presses.
    if (down) {
        if (!repeat) pressed(code);
    } else {
        released(code);
    }
}

void InputRouter::slotPress(int32_t identity, int32_t slot, bool repeat) {
    // The mapping is read at the time of the press and the resulting code is stored. Space pressed
    // in a menu sends Select, and its release sends Select too, even if a level has started
    // meanwhile and Space would now mean Up.
    bool menu = sink_ ? sink_->menuMapping() : true;
    int32_t code = slotCode(slot, menu);
    auto held = heldKeys_.find(identity);
    if (repeat) {
        // Menus get key repeat on the four directions; the hold count stays.
        if (held != heldKeys_.end() && menu && slot <= inputslot::Down) pressed(held->second);
        return;
    }
    // An input already held is not counted twice. One without a code is not recorded, so its later
    // release finds nothing and does nothing.
    if (held != heldKeys_.end() || code == 0) return;
    heldKeys_.emplace(identity, code);
    // With Left held, pressing A raises the count from 1 to 2 and sends nothing; the release goes
    // out when the second of the two is let go.
    if (holdCount(code)++ == 0) pressed(code);
}

void InputRouter::slotRelease(int32_t identity) {
    auto held = heldKeys_.find(identity);
    if (held == heldKeys_.end()) return;
    // Copied before the erase, which makes the iterator invalid.
    int32_t code = held->second;
    heldKeys_.erase(held);
    if (--holdCount(code) == 0) released(code);
}

void InputRouter::releaseAllKeys() {
    std::map<int32_t, int32_t> held;
    // Emptied before any release is sent, so the sink's callbacks find no key held, and key-up
    // events that arrive later are ignored. Digits are not tracked and get no release here.
    // padDown_ stays as it is, so a pad button still held must be let go before it presses again.
    held.swap(heldKeys_);
    for (const auto& [identity, code] : held) {
        if (--holdCount(code) == 0) released(code);
    }
}

void InputRouter::pollGamepad(const PadState& state) {
    if (!state.connected) {
        if (padConnected_) {
            // On the first poll after a disconnect, whatever the pad held is released; slotRelease
            // passes over entries that were not held. Later polls skip this.
            for (int32_t i = 0; i < pad::kEntryCount; ++i) slotRelease(pad::kIdentityBase + i);
            padDown_.fill(false);
        }
        padConnected_ = false;
        return;
    }
    padConnected_ = true;
    for (int32_t i = 0; i < pad::kEntryCount; ++i) {
        int32_t identity = pad::kIdentityBase + i;
        const int32_t slot = bindings_.padSlots[i];
        // A negative slot means unbound, and an entry unbound while held therefore counts as let
        // go and is released below. Whether it is held comes from heldKeys_, so after
        // releaseAllKeys a stick has to pass the outer threshold again.
        bool isPressed = slot >= 0 && padPressed(kPadEntries[i], state, heldKeys_.count(identity) != 0);
        if (isPressed && !padDown_[i]) {
            slotPress(identity, slot, false);
        } else if (!isPressed && padDown_[i]) {
            slotRelease(identity);
        }
        // Kept for the next poll, since a press or release is sent only when this value changes.
        padDown_[i] = isPressed;
    }
}

InputRouter& inputRouter() {
    // Created on the first call and shared by all callers, so the held keys and counts are common
    // to them.
    static InputRouter router;
    return router;
}

void GameKeySink::keyPressed(int32_t code) { game_.engine().keyEvent(code, true); }
void GameKeySink::keyReleased(int32_t code) { game_.engine().keyEvent(code, false); }
// Asked for each slot press, so the mapping follows the game's current state.
bool GameKeySink::menuMapping() { return useMenuMapping(game_); }

}  // namespace tn
