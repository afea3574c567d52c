/*
 * Checks the engine's state outside the frame loop: starting values, resource lookups, key masks,
 * event codes and the settings record. The fixture writes three small packs to a temporary folder
 * and points the global data and saves folders there. Each test then constructs its own engine,
 * whose constructor loads the packs, so pack files must be changed before that. The key table is
 * static, shared by all engines, and is refilled before each test.
 */
#include "runtime/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/key_codes.h"
#include "runtime/record_store.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

using test::TestEngine;

// The game's key-bit table: entry n holds the code that owns bit n.
void fillKeyCodes() {
    // The mapping test writes to the spare entries 30 and 31, so the whole table is cleared first.
    // An entry of 0 marks a bit that no key owns.
    std::fill(std::begin(Engine::keyCodes), std::end(Engine::keyCodes), 0);
    const int8_t codes[][2] = {{1, keycode::Up},        {2, keycode::Left},    {3, keycode::Pound},
                               {4, keycode::Back8},     {5, keycode::Right},   {6, keycode::Down},
                               {8, keycode::Select},    {10, keycode::Star},   {13, keycode::Unread36},
                               {14, keycode::Unread37}, {15, keycode::Back11}, {27, keycode::LeftSoft},
                               {29, keycode::RightSoft}};
    for (const auto& c : codes) Engine::keyCodes[c[0]] = c[1];
    for (int d = 0; d <= 9; ++d) Engine::keyCodes[16 + d] = static_cast<int8_t>(keycode::digit(d));
}

constexpr int32_t up = 1 << 1, left = 1 << 2, fire = 1 << 8;

struct EngineTest : ::testing::Test {
    test::TempDir dir;
    std::string data = dir.file("data");
    std::string saves = dir.file("saves");
    std::string previousData = dataFolder(), previousSaves = savesFolder();

    void SetUp() override {
        fillKeyCodes();
        // Only the data folder is made here; creating the saves folder is left to the engine's
        // constructor, which the first test checks.
        ASSERT_TRUE(makeFolder(data));
        for (int n = 1; n <= 3; ++n) {
            tools::PackWriter p;
            // Pack n gets 4 + n entries of three equal bytes, 10 * n + i, so one byte tells both
            // pack and entry: 23 is entry 3 of pack 2. Only pack 2 has types other than 0, each
            // equal to its entry's index.
            for (int i = 0; i < 4 + n; ++i)
                p.add(std::vector<uint8_t>(3, static_cast<uint8_t>(10 * n + i)), static_cast<uint8_t>(n == 2 ? i : 0));
            ASSERT_TRUE(p.write(data + "/RP" + std::to_string(n)));
        }
        setDataFolder(data);
        setSavesFolder(saves);
    }
    void TearDown() override {
        setDataFolder(previousData);
        setSavesFolder(previousSaves);
    }
};

TEST_F(EngineTest, ConstructionLoadsPacksThenMakesTheSavesFolder) {
    TestEngine e;
    EXPECT_TRUE(e.dataLoaded);
    EXPECT_TRUE(pathExists(saves));
    ASSERT_EQ(e.packTypes.length, 1024);
    EXPECT_TRUE(std::all_of(e.packTypes.raw(), e.packTypes.raw() + 1024, [](int8_t b) { return b == 0; }));
    EXPECT_EQ(e.resources.currentPack, 1);

    // The values the frame step starts from.
    EXPECT_FALSE(e.quitRequested);
    EXPECT_FALSE(e.smoothFrames);
    EXPECT_EQ(e.tickCount, 0);
    EXPECT_EQ(e.logicHz, 25);
    EXPECT_FALSE(e.fixedRate);
    EXPECT_EQ(e.tickSoundManager, nullptr);
    EXPECT_EQ(e.tickMillis, 10);
    EXPECT_EQ(e.minFrameMillis, 10);
    EXPECT_EQ(e.maxFrameMillis, 100);
    EXPECT_EQ(e.lastFrameTime, 0);
    EXPECT_EQ(e.lastTickTime, 0.0);
    EXPECT_TRUE(e.resyncPending);
    EXPECT_TRUE(e.repaintRequested);
    EXPECT_FALSE(e.repaintThisFrame);
    EXPECT_FALSE(e.paused);
    EXPECT_FALSE(e.started);
    EXPECT_EQ(e.canvasWidth, 240);
    EXPECT_EQ(e.canvasHeight, 320);
    EXPECT_FALSE(e.soundEnabled);
    EXPECT_FALSE(e.settingsLoaded);
    e.setCanvasSize(320, 320);
    EXPECT_EQ(e.canvasWidth, 320);
}

TEST_F(EngineTest, MissingPacksLeaveAnEmptyButValidEngine) {
    // One absent pack is enough to clear dataLoaded, yet the saves folder is still made and a
    // lookup in that pack gives an empty array.
    removeFile(data + "/RP3");
    TestEngine e;
    EXPECT_FALSE(e.dataLoaded);
    EXPECT_TRUE(pathExists(saves));
    EXPECT_EQ(e.packTypes.length, 1024);
    EXPECT_EQ(e.getResourceBytes(3072).length, 0);
}

TEST_F(EngineTest, ResourceServicesRefreshPackTypes) {
    TestEngine e;
    // An id is 1024 times the pack number plus the entry index, so 2048 + 3 means entry 3 of pack
    // 2.
    Arr<int8_t> b = e.getResourceBytes(2048 + 3);
    ASSERT_EQ(b.length, 3);
    EXPECT_EQ(b.at(0), 23);
    b.at(0) = 99;  // a copy: the pack is untouched
    EXPECT_EQ(e.getResourceBytes(2048 + 3).at(0), 23);
    ASSERT_EQ(e.packTypes.length, 6);  // one per entry of pack 2
    EXPECT_EQ(e.packTypes.at(5), 5);

    ReadStream s = e.openResourceStream(3072 + 6);
    EXPECT_EQ(e.packTypes.length, 7);
    EXPECT_EQ(s.readByte(), 36);
    EXPECT_EQ(s.position, 1);

    // A bad id gives an empty array rather than a null one, and it empties packTypes too, so the
    // previous pack's types do not linger.
    Arr<int8_t> none = e.getResourceBytes(-1);
    EXPECT_FALSE(none.isNull());
    EXPECT_EQ(none.length, 0);
    EXPECT_EQ(e.packTypes.length, 0);
    EXPECT_THROW(e.openResourceStream(5).readByte(), JavaException);
    EXPECT_EQ(e.getResourceBytes(1024).at(0), 10);
    EXPECT_EQ(e.packTypes.length, 5);
}

TEST_F(EngineTest, TextTableThroughTheEngine) {
    tools::PackWriter p;
    p.add(tools::textTable({"one", "two"}));
    // Replaces the fixture's third pack, which must happen before the constructor loads it.
    ASSERT_TRUE(p.write(data + "/RP3"));
    TestEngine e;
    e.loadTextTable(3072);
    EXPECT_EQ(e.getText(1).text(), u"two");
    EXPECT_EQ(e.getText(2).text(), u"");
}

TEST_F(EngineTest, TapBetweenTicksIsPressedHeldAndReleasedOnce) {
    TestEngine e;
    e.keyEvent(keycode::Up, true);
    e.keyEvent(keycode::Up, false);
    // Both events came before this tick, yet the tap is not lost: the key shows in all three masks
    // for one tick.
    e.tickKeys();
    EXPECT_EQ(e.pressedKeys, up);
    EXPECT_EQ(e.downKeys, up);
    EXPECT_EQ(e.releasedKeys, up);
    e.tickKeys();
    EXPECT_EQ(e.pressedKeys | e.downKeys | e.releasedKeys, 0);
}

TEST_F(EngineTest, HeldKeyAcrossTicks) {
    TestEngine e;
    e.keyEvent(keycode::Left, true);
    e.tickKeys();
    EXPECT_EQ(e.pressedKeys, left);
    EXPECT_EQ(e.downKeys, left);
    EXPECT_EQ(e.releasedKeys, 0);
    e.keyEvent(keycode::Left, true);  // a second press while held does not press again after the first tick
    e.tickKeys();
    // The repeated down event sets the pressed bit for this one tick; the next tick, with no new
    // event, reports the key only as down.
    EXPECT_EQ(e.pressedKeys, left);
    e.tickKeys();
    EXPECT_EQ(e.pressedKeys, 0);
    EXPECT_EQ(e.downKeys, left);
    e.keyEvent(keycode::Left, false);
    e.tickKeys();
    EXPECT_EQ(e.pressedKeys, 0);
    EXPECT_EQ(e.downKeys, 0);
    EXPECT_EQ(e.releasedKeys, left);
}

TEST_F(EngineTest, KeyCodesMapToTheirBits) {
    TestEngine e;
    // Code 0 must match nothing, or it would set the bit of every unused table entry, since those
    // hold 0.
    e.keyEvent(0, true);
    e.keyEvent(1234, true);
    e.keyEvent(-99, true);
    EXPECT_EQ(e.pendingPressed | e.pendingHeld, 0);
    e.keyEvent('5', true);
    e.keyEvent(keycode::RightSoft, true);
    EXPECT_EQ(e.pendingPressed, (1 << 21) | (1 << 29));
    Engine::keyCodes[30] = -5;  // one code may own several bits
    // Select's code is -5, so this press sets both bit 8 and the bit 30 assigned above.
    e.keyEvent(keycode::Select, true);
    EXPECT_EQ(e.pendingHeld & (fire | (1 << 30)), fire | (1 << 30));
    Engine::keyCodes[31] = keycode::Star;
    e.keyEvent(keycode::Star, true);
    EXPECT_LT(e.pendingHeld, 0);  // bit 31 is the sign bit
}

// Pause and resume events must report every key that was down as released on
// the next tick, and in neither pressedKeys nor downKeys.
TEST_F(EngineTest, EventsReleaseKeysThatWereDown) {
    const std::vector<std::vector<int32_t>> eventRuns = {{0}, {1}, {2}, {1, 2, 5}};
    for (const auto& events : eventRuns) {
        SCOPED_TRACE(::testing::PrintToString(events));
        TestEngine e;
        e.keyEvent(keycode::Up, true);
        e.keyEvent(keycode::Select, true);
        e.tickKeys();
        e.tickKeys();
        ASSERT_EQ(e.downKeys, up | fire);
        // Both flags are true in a new engine, so they are cleared here to show that the events
        // set them.
        e.resyncPending = false;
        e.repaintRequested = false;
        for (int32_t ev : events) e.onEvent(ev);
        EXPECT_TRUE(e.resyncPending);
        EXPECT_TRUE(e.repaintRequested);
        // The events clear all three masks at once; the release is held back until the next
        // tickKeys call.
        EXPECT_EQ(e.pressedKeys | e.downKeys | e.releasedKeys, 0);
        // The host lets go of the physical keys while the game is paused.
        e.keyEvent(keycode::Up, false);
        e.keyEvent(keycode::Select, false);
        e.tickKeys();
        EXPECT_EQ(e.releasedKeys, up | fire);
        EXPECT_EQ(e.pressedKeys, 0);
        EXPECT_EQ(e.downKeys, 0);
        e.tickKeys();
        EXPECT_EQ(e.pressedKeys | e.downKeys | e.releasedKeys, 0);
    }
}

TEST_F(EngineTest, KeyPressedAgainAfterAResetIsAFreshPress) {
    TestEngine e;
    e.keyEvent(keycode::Up, true);
    e.tickKeys();
    e.resetKeys();
    // This press falls between the reset and the tick, so the tick must report it without a
    // release left over from the reset.
    e.keyEvent(keycode::Up, true);
    e.tickKeys();
    EXPECT_EQ(e.pressedKeys, up);
    EXPECT_EQ(e.downKeys, up);
    EXPECT_EQ(e.releasedKeys, 0);
}

TEST_F(EngineTest, OtherEvents) {
    TestEngine e;
    e.resyncPending = false;
    e.onEvent(5);
    e.onEvent(4);
    EXPECT_FALSE(e.resyncPending);
    EXPECT_FALSE(e.quitRequested);
    e.onEvent(3);
    EXPECT_TRUE(e.quitRequested);
    EXPECT_FALSE(e.resyncPending);
}

std::string settingsFile(const std::string& saves) { return saves + "/rec-9.bin"; }

TEST_F(EngineTest, SettingsRecordDefaultsAndRepairs) {
    struct Case {
        const char* name;
        // Tells a missing file from an empty one, as stored is empty in both cases.
        bool present;
        std::string stored;
        std::string after;
        bool sound, flag1, flag2;
    };
    // Only a record of exactly three bytes is kept; any other length is replaced by three 0xFF
    // bytes. A nonzero byte means on, so the defaults are all true. In the last case 00 07 00
    // reads as off, on, off, and the 07 stays in the file because loading does not rewrite a valid
    // record. Strings holding zero bytes need an explicit length, since a plain literal would end
    // at the first zero.
    const Case cases[] = {
        {"missing", false, "", "\xFF\xFF\xFF", true, true, true},
        {"two bytes", true, "\x01\x01", "\xFF\xFF\xFF", true, true, true},
        {"four bytes", true, std::string("\x00\x00\x00\x00", 4), "\xFF\xFF\xFF", true, true, true},
        {"empty", true, "", "\xFF\xFF\xFF", true, true, true},
        {"sound off", true, std::string("\x00\x07\x00", 3), std::string("\x00\x07\x00", 3), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings load once per engine, so each case needs a new one. Its constructor also makes
        // the saves folder that the file is written to.
        TestEngine e;
        removeFile(settingsFile(saves));
        if (c.present) test::writeBytes(settingsFile(saves), c.stored);
        e.loadSettings();
        EXPECT_TRUE(e.settingsLoaded);
        EXPECT_EQ(test::readBytes(settingsFile(saves)), c.after);
        EXPECT_EQ(e.soundEnabled, c.sound);
        EXPECT_EQ(e.settingsFlag1, c.flag1);
        EXPECT_EQ(e.settingsFlag2, c.flag2);
    }
}

TEST_F(EngineTest, SettingsAreReadOnceAndSavedAsZeroOrOne) {
    TestEngine e;
    test::writeBytes(settingsFile(saves), std::string("\x00\x00\x05", 3));
    e.loadSettings();
    EXPECT_FALSE(e.soundEnabled);
    test::writeBytes(settingsFile(saves), "\x01\x01\x01");
    e.loadSettings();  // not read again
    EXPECT_FALSE(e.soundEnabled);
    EXPECT_FALSE(e.settingsFlag1);
    e.soundEnabled = true;
    // The 5 was loaded as true and is written back as 1, giving 01 00 01.
    e.saveSettings();
    EXPECT_EQ(test::readBytes(settingsFile(saves)), std::string("\x01\x00\x01", 3));
}

TEST_F(EngineTest, UnwritableSettingsKeepTheDefaultsInMemory) {
    // The fixture makes none of this path's parent folders. The engine has to construct and load
    // its defaults all the same.
    setSavesFolder(dir.file("no/such/folder"));
    TestEngine e;
    e.loadSettings();
    EXPECT_TRUE(e.soundEnabled);
    EXPECT_TRUE(e.settingsFlag2);
}

}  // namespace
}  // namespace tn
