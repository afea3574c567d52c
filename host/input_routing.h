// Keyboard, mouse and gamepad to Java ME key codes. Physical inputs are bound
// to thirteen slots; a slot becomes a game key code through the play or the
// menu mapping. Several inputs may give the same code: the game sees one press
// when the first goes down and one release when the last comes up.
#pragma once

#include <array>
#include <cstdint>
#include <map>

namespace tn {

// Windows virtual-key codes of the keys this table and the host controls
// use (the window procedure hands them over as they come).
namespace vk {
inline constexpr int32_t LButton = 0x01, RButton = 0x02, Back = 0x08, Tab = 0x09, Return = 0x0D;
inline constexpr int32_t Shift = 0x10, Control = 0x11, Menu = 0x12, Escape = 0x1B, Space = 0x20;
inline constexpr int32_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
inline constexpr int32_t Numpad0 = 0x60, Numpad9 = 0x69;
inline constexpr int32_t F5 = 0x74, F6 = 0x75, F7 = 0x76, F8 = 0x77, F9 = 0x78, F11 = 0x7A, F12 = 0x7B;
inline constexpr int32_t LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4, RMenu = 0xA5;
inline constexpr int32_t Oem2 = 0xBF;
}  // namespace vk

// Shift, Control and Alt become their left- or right-hand code by the low
// eight bits of the scan code (the extended flag is not looked at, so both
// Control keys read as the left one). Other codes pass unchanged.
int32_t sidedKeyCode(int32_t keyCode, uint32_t scanCode);

// The input slots, by number; the keys file names them (host/key_bindings.cpp).
namespace inputslot {
inline constexpr int32_t Left = 0, Right = 1, Up = 2, Down = 3, Jump = 4, Fire = 5, LevelFire = 6, Wrench = 7;
inline constexpr int32_t Ring = 8, Pause = 9, Enter = 10, Back = 11, RingBack = 12;
inline constexpr int32_t kCount = 13;
}  // namespace inputslot

// The bound slot of a keyboard or mouse code in the standard table, or -1.
int32_t slotOfKey(int32_t keyCode);
// Game key code of a slot in the play or the menu mapping (0 = none).
int32_t slotCode(int32_t slot, bool menuMapping);

// One reading of the first controller. Buttons use the XInput bit values.
struct PadState {
    bool connected = false;
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0, rightTrigger = 0;
    int16_t thumbLX = 0, thumbLY = 0;
};

namespace pad {
inline constexpr uint16_t DpadUp = 0x0001, DpadDown = 0x0002, DpadLeft = 0x0004, DpadRight = 0x0008;
inline constexpr uint16_t Start = 0x0010, Back = 0x0020, LeftShoulder = 0x0100, RightShoulder = 0x0200;
inline constexpr uint16_t A = 0x1000, B = 0x2000, X = 0x4000, Y = 0x8000;
inline constexpr int32_t kEntryCount = 18;
// Identities of the pad entries in heldKeys: above every key code.
inline constexpr int32_t kIdentityBase = 0x10000;
}  // namespace pad

// The slot of every bound keyboard or mouse code and of each pad entry (-1:
// none). Made by default, it holds the standard table; the keys file may
// change it (host/key_bindings.h).
struct KeyBindings {
    KeyBindings();
    std::map<int32_t, int32_t> keys;                 // key code -> slot
    std::array<int32_t, pad::kEntryCount> padSlots;  // pad entry -> slot
    int32_t slotOfKey(int32_t keyCode) const;
};

// Where the router's game key codes go, and which mapping applies.
class KeySink {
public:
    virtual ~KeySink() = default;
    virtual void keyPressed(int32_t code) = 0;
    virtual void keyReleased(int32_t code) = 0;
    // A sink that does not say otherwise gets the menu mapping.
    virtual bool menuMapping() { return true; }
};

class InputRouter {
public:
    // Not owned; null drops the codes (the holds are still counted) and
    // means the menu mapping.
    void setSink(KeySink* sink) { sink_ = sink; }
    // Takes effect for the next press (a held input releases what it pressed).
    void setBindings(const KeyBindings& bindings) { bindings_ = bindings; }
    const KeyBindings& bindings() const { return bindings_; }

    // One key or mouse-button event (mouse buttons come as codes 1 and 2).
    void translateKey(int32_t keyCode, bool down, bool repeat);
    void releaseAllKeys();
    void pollGamepad(const PadState& state);

    const std::map<int32_t, int32_t>& heldKeys() const { return heldKeys_; }
    int32_t codeHoldCount(int32_t code) const;
    bool padConnected() const { return padConnected_; }

private:
    void slotPress(int32_t identity, int32_t slot, bool repeat);
    void slotRelease(int32_t identity);
    void pressed(int32_t code);
    void released(int32_t code);
    int32_t& holdCount(int32_t code);

    KeySink* sink_ = nullptr;
    KeyBindings bindings_;

    std::map<int32_t, int32_t> heldKeys_;  // identity -> code its press produced
    std::array<int32_t, 512> codeHoldCount_{};
    bool padConnected_ = false;
    std::array<bool, pad::kEntryCount> padDown_{};
};

// The process's router, fed by the window procedure and the main loop.
InputRouter& inputRouter();

class GameHooks;
// The game as the router's sink: presses and releases become the engine's
// keyEvent, the mapping follows useMenuMapping.
class GameKeySink : public KeySink {
public:
    explicit GameKeySink(GameHooks& game) : game_(game) {}
    void keyPressed(int32_t code) override;
    void keyReleased(int32_t code) override;
    bool menuMapping() override;

private:
    GameHooks& game_;
};

}  // namespace tn
