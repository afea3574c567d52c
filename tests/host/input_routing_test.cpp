#include "host/input_routing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script_words.h"
#include "runtime/key_codes.h"
#include "stand_in_game.h"

namespace tn {
namespace {

// Records what reaches the game as "+key" / "-key", by the keys' script names.
struct Recorder : KeySink {
    // The router learns this through menuMapping(), so a test can switch the mapping while a key
    // is down.
    bool menu = false;
    std::vector<std::string> events;
    InputRouter router;

    // The router is given this object's address, so a Recorder has to stay where it was
    // constructed.
    Recorder() { router.setSink(this); }
    void keyPressed(int32_t code) override { events.push_back("+" + script::keyName(code)); }
    void keyReleased(int32_t code) override { events.push_back("-" + script::keyName(code)); }
    bool menuMapping() override { return menu; }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    void key(int32_t code, bool down, bool repeat = false) { router.translateKey(code, down, repeat); }
};

using Events = std::vector<std::string>;

// A row gives a key, its code in a level and its code in a menu. Space, for instance, is Up in a
// level but Select in a menu, while the arrows and the letters beside them keep one direction in
// both.
TEST(InputRouting, SlotCodesInBothMappings) {
    struct Case {
        int32_t key;
        int32_t play, menu;
    } cases[] = {
        {vk::Left, keycode::Left, keycode::Left},
        {'A', keycode::Left, keycode::Left},
        {vk::Right, keycode::Right, keycode::Right},
        {'D', keycode::Right, keycode::Right},
        {vk::Up, keycode::Up, keycode::Up},
        {'W', keycode::Up, keycode::Up},
        {vk::Down, keycode::Down, keycode::Down},
        {'S', keycode::Down, keycode::Down},
        {vk::Space, keycode::Up, keycode::Select},
        {vk::LShift, keycode::Up, keycode::Select},
        {'J', keycode::Select, keycode::Select},
        {'X', keycode::Select, keycode::Select},
        {vk::LControl, keycode::Select, keycode::Select},
        {vk::LButton, keycode::Select, keycode::Select},
        {'K', keycode::Star, keycode::RightSoft},
        {'C', keycode::Star, keycode::RightSoft},
        {vk::Oem2, keycode::Star, keycode::RightSoft},
        {'Q', keycode::Pound, keycode::RightSoft},
        {vk::Tab, keycode::Pound, keycode::RightSoft},
        {'E', keycode::Pound, keycode::RightSoft},
        {vk::Escape, keycode::LeftSoft, keycode::RightSoft},
        {'P', keycode::LeftSoft, keycode::RightSoft},
        {vk::Return, keycode::Select, keycode::Select},
        {vk::Back, keycode::RightSoft, keycode::RightSoft},
        {vk::RButton, keycode::Pound, keycode::RightSoft},
    };
    for (const Case& c : cases) {
        for (bool menu : {false, true}) {
            // A fresh router for each combination keeps hold counts from leaking between rows:
            // were Left still down, 'A' would add a second hold on the same code and send no
            // press.
            Recorder r;
            r.menu = menu;
            r.key(c.key, true);
            r.key(c.key, false);
            int32_t code = menu ? c.menu : c.play;
            EXPECT_EQ(r.take(), (Events{"+" + script::keyName(code), "-" + script::keyName(code)}))
                << "key " << c.key << " menu " << menu;
        }
    }
    Recorder r;
    // The int32_t casts give the braced list one element type, without which the loop could not
    // deduce it.
    for (int32_t unbound : {vk::RShift, vk::RControl, int32_t{0x70}, int32_t{'Z'}, int32_t{0x5B}}) r.key(unbound, true);
    EXPECT_TRUE(r.take().empty());
}

// Holds are counted per code, not per key. Left sends "+left" and makes the count 1, 'A' raises it
// to 2 silently, its release brings it back to 1 silently, and the release of Left reaches 0 and
// sends "-left".
TEST(InputRouting, SharedCodesPressOnceAndReleaseWithTheLastKey) {
    Recorder r;
    r.key(vk::Left, true);
    r.key('A', true);
    r.key('A', false);
    EXPECT_EQ(r.take(), (Events{"+left"}));
    EXPECT_EQ(r.router.codeHoldCount(keycode::Left), 1);
    r.key(vk::Left, false);
    EXPECT_EQ(r.take(), (Events{"-left"}));
    EXPECT_EQ(r.router.codeHoldCount(keycode::Left), 0);
    r.key(vk::Left, false);  // a release without a press is dropped
    EXPECT_TRUE(r.take().empty());
}

// A repeat passes when three things hold together: the menu mapping is on, the code is a
// direction, and the key is already down. The parts of this test drop one condition at a time.
TEST(InputRouting, RepeatsOnlyForMenuDirections) {
    Recorder r;
    r.menu = true;
    r.key(vk::Down, true);
    r.key(vk::Down, true, true);
    r.key(vk::Down, true, true);
    r.key(vk::Return, true);
    r.key(vk::Return, true, true);  // not a direction: no repeat
    EXPECT_EQ(r.take(), (Events{"+down", "+down", "+down", "+fire"}));
    // The repeats sent two more presses without adding holds, so one release is still enough to
    // let go of the code.
    EXPECT_EQ(r.router.codeHoldCount(keycode::Down), 1);

    Recorder play;
    play.key(vk::Down, true);
    play.key(vk::Down, true, true);
    EXPECT_EQ(play.take(), (Events{"+down"}));
    // A repeat of a key that was never seen down does nothing either.
    Recorder fresh;
    fresh.menu = true;
    fresh.key(vk::Up, true, true);
    EXPECT_TRUE(fresh.take().empty());
}

// The code is remembered at the press. If the release were mapped afresh, Space would send "-fire"
// in the menu and leave Up held in the game.
TEST(InputRouting, ReleaseGivesTheCodeThePressMade) {
    Recorder r;
    r.key(vk::Space, true);  // in a level: jump
    r.menu = true;
    r.key(vk::Space, false);  // released in a menu
    EXPECT_EQ(r.take(), (Events{"+up", "-up"}));
}

// The digit row and the numpad give the same code, but both presses and both releases pass
// through. Under the hold count, the second press and the first release would have been swallowed,
// as with Left and 'A'.
TEST(InputRouting, DigitsBypassTheHoldTables) {
    Recorder r;
    r.key('5', true);
    // Numpad key codes are consecutive, so adding 5 to Numpad0 gives the numpad's 5.
    r.key(vk::Numpad0 + 5, true);
    r.key('5', true, true);  // auto-repeat of a digit is dropped
    r.key(vk::Numpad0 + 5, false);
    r.key('5', false);
    EXPECT_EQ(r.take(), (Events{"+key5", "+key5", "-key5", "-key5"}));
    EXPECT_TRUE(r.router.heldKeys().empty());
    r.key(vk::Numpad0, true);
    r.key(vk::Numpad9, true);
    EXPECT_EQ(r.take(), (Events{"+key0", "+key9"}));
}

// Windows reports Shift, Control and Alt (Menu) without a side, and the scan code has to tell them
// apart. Shift is split into left and right this way, while Control comes out as the left key with
// or without the extended bit 0x100. Other keys, such as 'A', come back unchanged.
TEST(InputRouting, ModifiersResolveByScanCode) {
    EXPECT_EQ(sidedKeyCode(vk::Shift, 0x2A), vk::LShift);
    EXPECT_EQ(sidedKeyCode(vk::Shift, 0x36), vk::RShift);
    EXPECT_EQ(sidedKeyCode(vk::Control, 0x1D), vk::LControl);
    EXPECT_EQ(sidedKeyCode(vk::Control, 0x11D), vk::LControl);  // the extended flag is not looked at
    EXPECT_EQ(sidedKeyCode(vk::Menu, 0x38), vk::LMenu);
    EXPECT_EQ(sidedKeyCode('A', 0x1E), 'A');

    Recorder r;
    r.key(sidedKeyCode(vk::Control, 0x11D), true);  // right Control fires like the left one
    r.key(sidedKeyCode(vk::Shift, 0x36), true);     // right Shift is not bound
    EXPECT_EQ(r.take(), (Events{"+fire"}));
}

TEST(InputRouting, FocusLossReleasesEverythingInKeyOrder) {
    Recorder r;
    r.key(vk::Right, true);
    r.key('D', true);
    r.key(vk::Space, true);
    // Drops the recorded presses so that the next take() shows the releases alone.
    r.take();
    r.router.releaseAllKeys();
    EXPECT_EQ(r.take(), (Events{"-up", "-right"}));  // Space (0x20) before Right (0x27); 'D' shares right
    EXPECT_TRUE(r.router.heldKeys().empty());
    EXPECT_EQ(r.router.codeHoldCount(keycode::Right), 0);
}

// Builds a connected pad; whatever the caller leaves out is at rest.
PadState padWith(uint16_t buttons, int16_t lx = 0, int16_t ly = 0, uint8_t lt = 0, uint8_t rt = 0) {
    PadState s;
    s.connected = true;
    s.buttons = buttons;
    s.thumbLX = lx;
    s.thumbLY = ly;
    s.leftTrigger = lt;
    s.rightTrigger = rt;
    return s;
}

// The trigger rows pin the limit: 101 counts as pressed, 100 does not. Y and both shoulders share
// a code and so give a single press. The D-pad row shows that events come in the router's own
// order, left before up, and the stick row that negative Y means down.
TEST(InputRouting, PadButtonsAndTriggers) {
    struct Case {
        PadState state;
        Events play, menu;
    } cases[] = {
        {padWith(pad::A), {"+up"}, {"+fire"}},
        {padWith(pad::B), {"+fire"}, {}},  // B does nothing in a menu
        {padWith(0, 0, 0, 0, 101), {"+fire"}, {}},
        {padWith(0, 0, 0, 0, 100), {}, {}},
        {padWith(pad::X), {"+star"}, {"+back"}},
        {padWith(0, 0, 0, 200, 0), {"+star"}, {"+back"}},
        {padWith(pad::Y | pad::LeftShoulder | pad::RightShoulder), {"+pound"}, {"+back"}},
        {padWith(pad::Start), {"+soft"}, {"+back"}},
        {padWith(pad::Back), {"+back"}, {"+back"}},
        {padWith(pad::DpadUp | pad::DpadLeft), {"+left", "+up"}, {"+left", "+up"}},
        {padWith(0, 20000, -20000), {"+right", "+down"}, {"+right", "+down"}},
    };
    for (const Case& c : cases) {
        for (bool menu : {false, true}) {
            Recorder r;
            r.menu = menu;
            r.router.pollGamepad(c.state);
            EXPECT_EQ(r.take(), menu ? c.menu : c.play) << "buttons " << c.state.buttons << " menu " << menu;
            // Polling reports changes between two states, so the same state again must stay silent
            // even with buttons down.
            r.router.pollGamepad(c.state);  // unchanged: nothing new
            EXPECT_TRUE(r.take().empty());
        }
    }
}

// A direction is pressed beyond 16384 and let go at 11500 or less, so a stick trembling near one
// limit cannot flicker. That is why -14000 does nothing from rest, while -11501, closer to the
// centre, keeps a held direction pressed.
TEST(InputRouting, StickHysteresis) {
    Recorder r;
    r.router.pollGamepad(padWith(0, -14000));  // between the thresholds from rest: nothing
    EXPECT_TRUE(r.take().empty());
    r.router.pollGamepad(padWith(0, -16385));
    EXPECT_EQ(r.take(), (Events{"+left"}));
    r.router.pollGamepad(padWith(0, -11501));  // held: stays pressed down to the inner threshold
    EXPECT_TRUE(r.take().empty());
    r.router.pollGamepad(padWith(0, -11500));
    EXPECT_EQ(r.take(), (Events{"-left"}));
    r.router.pollGamepad(padWith(0, 0, 16384));  // exactly the outer threshold is not beyond it
    EXPECT_TRUE(r.take().empty());
}

// Pad and keyboard add to the same hold counts. Left is already held by the key when the pad
// presses it too, so the poll sends just "+up", and "-left" has to wait until both have let go.
TEST(InputRouting, PadAndKeyboardShareCodesAndDisconnectReleases) {
    Recorder r;
    r.key(vk::Left, true);
    r.router.pollGamepad(padWith(pad::DpadLeft | pad::A));
    EXPECT_EQ(r.take(), (Events{"+left", "+up"}));
    r.key(vk::Left, false);  // the pad still holds left
    EXPECT_TRUE(r.take().empty());
    // A default PadState is not connected, and polling it releases whatever the pad was holding.
    PadState gone;
    r.router.pollGamepad(gone);
    EXPECT_EQ(r.take(), (Events{"-left", "-up"}));
    EXPECT_FALSE(r.router.padConnected());
    // A pad connected later starts with nothing down.
    r.router.pollGamepad(padWith(0));
    EXPECT_TRUE(r.take().empty());
    r.router.pollGamepad(padWith(pad::A));
    EXPECT_EQ(r.take(), (Events{"+up"}));
}

// Presses leaves menuMapping() as KeySink defines it. Space tells the mappings apart, since it
// would give Up in a level.
TEST(InputRouting, ASinkThatDoesNotChooseGetsTheMenuMapping) {
    struct Presses : KeySink {
        std::vector<int32_t> pressed;
        void keyPressed(int32_t code) override { pressed.push_back(code); }
        void keyReleased(int32_t) override {}
    } sink;
    InputRouter router;
    router.setSink(&sink);
    router.translateKey(vk::Space, true, false);
    EXPECT_EQ(sink.pressed, (std::vector<int32_t>{keycode::Select}));
}

// The rows cover both inputs to the choice: states 0 and 24 use the play mapping, state 105 the
// menu mapping, and an open message forces the menu mapping even in state 0.
TEST(InputRouting, TheGameSinkFeedsTheKeyLatchesWithTheMappingOfWhereTheGameIs) {
    test::GameFixture fixture;  // up is key bit 1, select bit 8
    test::StandInGame game;
    GameKeySink sink(game);
    InputRouter router;
    router.setSink(&sink);
    struct Case {
        int32_t state;
        bool message;
        int32_t bit;
    } cases[] = {{0, false, 1 << 1}, {24, false, 1 << 1}, {0, true, test::kSelectBit}, {105, false, test::kSelectBit}};
    for (const Case& c : cases) {
        game.state = c.state;
        game.message = c.message;
        // Cleared so that bits from the previous row cannot satisfy this one. The router needs no
        // reset, because each row ends with Space released.
        game.pendingPressed = game.pendingReleased = game.pendingHeld = 0;
        router.translateKey(vk::Space, true, false);
        EXPECT_EQ(game.pendingPressed, c.bit) << c.state << " " << c.message;
        router.translateKey(vk::Space, false, false);
        EXPECT_EQ(game.pendingReleased, c.bit) << c.state << " " << c.message;
    }
}

}  // namespace
}  // namespace tn
