#include "audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "audio/audio_log.h"
#include "audio/audio_worker.h"
#include "fake_audio_device.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "tools/pack_writer/pack_writer.h"
#include "support/wav_bytes.h"

namespace tn {
namespace {

using test::FakeAudioDevice;
using test::TestEngine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int32_t kMidiId = 2098;     // pack 2, index 50: type byte 0
constexpr int32_t kOneSecond = 2099;  // a 1-second WAV
constexpr int32_t kEmptyId = 2100;    // a WAV entry of no bytes
constexpr int32_t kBeyondId = 2101;   // past the last entry of pack 2

// Pack 2 holds the game's cues 2091..2097: slot k's is a WAV of (k + 1) * 100 ms.
struct SoundManagerFixture : ::testing::Test {
    test::TempDir dir;
    FakeAudioDevice device{dir.path() + "/"};
    AudioLog log{dir.path()};
    AudioWorker worker{device, log};
    std::string previousData = dataFolder(), previousSaves = savesFolder();
    std::unique_ptr<TestEngine> engine = startEngine();
    int64_t now = 1'000'000;
    SoundManager sound{engine.get(), &worker, [this] { return now; }};

    std::unique_ptr<TestEngine> startEngine() {
        std::string data = dir.file("data");
        makeFolder(data);
        tools::PackWriter rp2;
        for (int k = 0; k < 43; ++k) rp2.add({static_cast<uint8_t>(k)}, 5);
        for (uint32_t k = 0; k < 7; ++k) rp2.add(test::RiffBuilder().fmt(8000).data(800 * (k + 1)).bytes(), 1);
        rp2.add({'M', 'T', 'h', 'd'}, 0);
        rp2.add(test::RiffBuilder().fmt(8000).data(8000).bytes(), 1);
        rp2.add({}, 1);
        bool written = tools::PackWriter().write(data + "/RP1") && rp2.write(data + "/RP2") &&
                       tools::PackWriter().write(data + "/RP3");
        EXPECT_TRUE(written);
        // The settings record as a hand-edited file would have it: any save rewrites it.
        makeFolder(dir.file("saves"));
        test::writeBytes(dir.file("saves/rec-9.bin"), "\x01\x02\x03");
        setDataFolder(data);
        setSavesFolder(dir.file("saves"));
        auto e = std::make_unique<TestEngine>();
        EXPECT_TRUE(e->dataLoaded);
        return e;
    }
    void TearDown() override {
        setDataFolder(previousData);
        setSavesFolder(previousSaves);
    }

    void loadTable() {
        for (int32_t k = 0; k < 7; ++k) sound.loadSound(k, 2091 + k, k == 3 ? -1 : 1, 0);
    }
    std::string settingsRecord() { return test::readBytes(dir.file("saves/rec-9.bin")); }
    std::string wavStart(int32_t slot) {
        std::string size = std::to_string(test::RiffBuilder().fmt(8000).data(800 * (slot + 1)).bytes().size());
        return std::string("wav async ") + (slot == 3 ? "loop " : "once ") + size;
    }
    // The worker's idle poll asks a looping tune for its status every 200 ms,
    // more often when the machine is busy: those queries are left out.
    std::vector<std::string> calls() {
        worker.waitUntilIdle();
        std::vector<std::string> all = device.calls(), kept;
        for (std::string& c : all)
            if (c.rfind("mci status", 0) != 0) kept.push_back(std::move(c));
        return kept;
    }
};

TEST_F(SoundManagerFixture, RegistersWithTheEngine) {
    EXPECT_EQ(engine->tickSoundManager, &sound);
    {
        SoundManager second(engine.get(), &worker, [this] { return now; });
        EXPECT_EQ(engine->tickSoundManager, &second);
    }
    EXPECT_EQ(engine->tickSoundManager, nullptr);  // never left pointing at a destroyed manager
}

TEST_F(SoundManagerFixture, TwoRequestsInOneTickStartOnlyTheLast) {
    loadTable();
    sound.playSound(2);
    sound.playSound(5);
    EXPECT_TRUE(calls().empty());  // nothing starts before the pump
    sound.pumpSound();
    EXPECT_THAT(calls(), ElementsAre(wavStart(5)));
    EXPECT_EQ(sound.currentSlot, 5);
    EXPECT_EQ(sound.pendingSlot, -1);
    EXPECT_EQ(sound.currentPlayer, sound.slotPlayers.at(5));
    EXPECT_EQ(sound.slotPlayers.at(5)->loopCount, 1);
}

TEST_F(SoundManagerFixture, NextSoundWaitsAHundredMillisecondsAfterAStop) {
    loadTable();
    sound.playSound(3);  // looping: plays until stopped
    sound.pumpSound();
    int64_t stoppedAt = now;
    sound.stopSound();
    EXPECT_EQ(sound.lastStopMillis, stoppedAt);
    now += 40;
    sound.playSound(1);
    sound.pumpSound();  // 40 ms after the stop
    now += 40;
    sound.pumpSound();  // 80 ms
    EXPECT_EQ(sound.pendingSlot, 1);
    EXPECT_EQ(sound.currentSlot, -1);
    now += 40;
    sound.pumpSound();  // 120 ms: the first tick at least 100 ms after the stop
    EXPECT_THAT(calls(), ElementsAre(wavStart(3), "wav stop", wavStart(1)));

    // A request while a sound plays stops it in the pump, then waits the same gap.
    sound.playSound(3);
    sound.pumpSound();
    EXPECT_EQ(sound.lastStopMillis, now);
    EXPECT_EQ(sound.pendingSlot, 3);
    now += 99;
    sound.pumpSound();
    EXPECT_EQ(sound.pendingSlot, 3);
    now += 1;
    sound.pumpSound();
    EXPECT_EQ(sound.currentSlot, 3);
    EXPECT_THAT(calls(), ElementsAre(wavStart(3), "wav stop", wavStart(1), "wav stop", wavStart(3)));
}

TEST_F(SoundManagerFixture, OneSecondWavFinishesByItself) {
    sound.loadSound(0, kOneSecond, 1, 0);
    sound.playSound(0);
    sound.pumpSound();
    std::shared_ptr<Player> p = sound.slotPlayers.at(0);
    int64_t started = now;
    EXPECT_EQ(p->wavEndTick, started + 1000);
    now = started + 999;
    EXPECT_EQ(p->getState(), Player::STARTED);
    now = started + 1000;
    EXPECT_EQ(p->getState(), Player::PREFETCHED);
    now += 5000;
    sound.stopSound();  // nothing was playing any more
    EXPECT_EQ(sound.lastStopMillis, 0);
    EXPECT_EQ(sound.currentSlot, -1);
    EXPECT_THAT(calls(), ElementsAre(HasSubstr("wav async once")));
}

TEST_F(SoundManagerFixture, LoopingAndMidiPlayersStayStarted) {
    loadTable();
    sound.loadSound(0, kMidiId, 1, 0);
    for (int32_t slot : {3, 0}) {
        sound.playSound(slot);
        sound.pumpSound();
        now += 100;
        sound.pumpSound();  // the second start waits out the gap after the first one's stop
        EXPECT_EQ(sound.currentSlot, slot);
        now += 60'000;
        EXPECT_EQ(sound.slotPlayers.at(slot)->wavEndTick, 0);
        EXPECT_EQ(sound.slotPlayers.at(slot)->getState(), Player::STARTED) << slot;
    }
    // Type byte 1 played as WAV, type byte 0 as MIDI.
    EXPECT_THAT(calls(),
                ElementsAre(wavStart(3), "wav stop", HasSubstr("type sequencer alias tnm1"), "mci play tnm1 from 0"));
}

TEST_F(SoundManagerFixture, HigherPrioritiesAreNotInterrupted) {
    for (int32_t slot = 0; slot < 3; ++slot) sound.loadSound(slot, kOneSecond, 1, slot);  // priority = slot

    sound.playSound(2);
    sound.playSound(1);  // the pending request has the higher priority
    EXPECT_EQ(sound.pendingSlot, 2);
    sound.pumpSound();
    sound.playSound(0);  // slot 2 is playing and outranks it
    EXPECT_EQ(sound.pendingSlot, -1);
    sound.playSound(2);  // equal priority replaces
    EXPECT_EQ(sound.pendingSlot, 2);
    sound.stopSound();

    now += 1000;
    sound.playSound(1);
    sound.pumpSound();
    now += 1000;  // slot 1's sound has finished: it no longer outranks anything
    sound.playSound(0);
    EXPECT_EQ(sound.pendingSlot, 0);
}

TEST_F(SoundManagerFixture, SoundSwitchedOff) {
    loadTable();
    sound.playSound(1);
    sound.pumpSound();
    EXPECT_TRUE(engine->soundEnabled);  // read from the record by the first decision
    sound.setSoundEnabled(false);       // stops what plays and saves
    EXPECT_EQ(settingsRecord(), std::string("\0\1\1", 3));
    EXPECT_FALSE(engine->soundEnabled);
    EXPECT_EQ(sound.currentSlot, -1);

    test::writeBytes(dir.file("saves/rec-9.bin"), "unchanged");
    sound.playSound(2);
    EXPECT_EQ(sound.pendingSlot, -1);
    sound.setSoundEnabled(false);  // unchanged: no save
    EXPECT_EQ(settingsRecord(), "unchanged");
    sound.setSoundEnabled(true);  // saved, nothing started
    now += 1000;
    sound.pumpSound();
    EXPECT_EQ(settingsRecord(), "\1\1\1");
    EXPECT_TRUE(sound.isSoundEnabled());
    EXPECT_THAT(calls(), ElementsAre(wavStart(1), "wav stop"));
}

TEST_F(SoundManagerFixture, ShutdownClosesEverythingAndEndsAllLaterCalls) {
    loadTable();
    sound.loadSound(3, kMidiId, -1, 0);
    sound.playSound(3);
    sound.pumpSound();
    worker.waitUntilIdle();
    std::string temp = dir.path() + "/tn_music_4242_1.mid";
    EXPECT_TRUE(pathExists(temp));

    sound.shutdownSound();
    for (int32_t k = 0; k < 7; ++k) EXPECT_FALSE(sound.slotPlayers.at(k)) << k;
    EXPECT_THAT(calls(), ElementsAre(HasSubstr("open"), "mci play tnm1 from 0", "mci stop tnm1", "mci close tnm1"));
    EXPECT_FALSE(pathExists(temp));
    EXPECT_FALSE(sound.isSoundEnabled());

    sound.loadSound(0, 2091, 1, 0);
    EXPECT_FALSE(sound.slotPlayers.at(0));
    sound.playSound(0);
    sound.setSoundEnabled(true);
    sound.setSoundEnabled(false);
    sound.shutdownSound();
    now += 1000;
    sound.pumpSound();
    EXPECT_EQ(settingsRecord(), "\1\2\3");  // never rewritten
    EXPECT_TRUE(engine->soundEnabled);
    EXPECT_EQ(calls().size(), 4u);
}

TEST_F(SoundManagerFixture, LoadFailuresLeaveTheSlotEmpty) {
    sound.loadSound(0, kBeyondId, 1, 0);  // index beyond the pack's entries
    EXPECT_FALSE(sound.slotPlayers.at(0));
    sound.loadSound(0, 3 << 10, 1, 0);  // an empty pack
    EXPECT_FALSE(sound.slotPlayers.at(0));
    sound.loadSound(7, 2091, 1, 0);  // no such slot: ignored
    sound.loadSound(-1, 2091, 1, 0);

    // A reload closes the old Player first.
    sound.loadSound(1, 2091, 1, 0);
    std::shared_ptr<Player> first = sound.slotPlayers.at(1);
    sound.loadSound(1, 2091, -1, 4);
    EXPECT_EQ(first->state, Player::CLOSED);
    EXPECT_NE(sound.slotPlayers.at(1), first);
    EXPECT_EQ(sound.slotLoops.at(1), -1);
    EXPECT_EQ(sound.slotPriority.at(1), 4);
    EXPECT_TRUE(sound.slotPlayers.at(1)->contentType.equals(u"audio/x-wav"));

    // An entry of no bytes gives an empty Player, which never starts.
    sound.loadSound(2, kEmptyId, 1, 0);
    ASSERT_TRUE(sound.slotPlayers.at(2));
    sound.playSound(2);
    sound.pumpSound();
    EXPECT_EQ(sound.slotPlayers.at(2)->state, Player::PREFETCHED);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundManagerFixture, SlotIndexesAreChecked) {
    loadTable();
    for (int32_t bad : {-1, 7}) {
        try {
            sound.playSound(bad);
            ADD_FAILURE() << "playSound(" << bad << ") did not throw";
        } catch (const JavaException& e) {
            EXPECT_STREQ(e.name, "ArrayIndexOutOfBounds");
        }
    }
    EXPECT_THROW(sound.closeSound(7), JavaException);
    EXPECT_THROW(sound.closeSound(-2), JavaException);
}

TEST_F(SoundManagerFixture, ClosingTheSoundThatPlaysStopsItFirst) {
    loadTable();
    sound.playSound(4);
    sound.pumpSound();
    sound.playSound(2);
    sound.closeSound(2);  // pending: the request goes
    EXPECT_EQ(sound.pendingSlot, -1);
    EXPECT_EQ(sound.currentSlot, -1);
    EXPECT_FALSE(sound.slotPlayers.at(2));
    sound.closeSound(4);
    EXPECT_FALSE(sound.slotPlayers.at(4));
    EXPECT_THAT(calls(), ElementsAre(wavStart(4), "wav stop"));
    sound.closeSound(-1);
    for (int32_t k = 0; k < 7; ++k) EXPECT_FALSE(sound.slotPlayers.at(k)) << k;
}

TEST(ContentType, FromTypeByte) {
    const std::pair<int32_t, const char16_t*> table[] = {
        {1, u"audio/x-wav"},   {2, u"audio/mpeg"}, {3, u"audio/amr"},    {8, u"audio/x-tone-seq"},
        {9, u"audio/imelody"}, {14, u"video/3gp"}, {17, u"video/h264"},  {19, u"video/mpeg4"},
        {0, u"audio/midi"},    {4, u"audio/midi"}, {-56, u"audio/midi"},
    };
    for (const auto& [type, name] : table) EXPECT_TRUE(contentTypeFor(type).equals(name)) << type;
}

}  // namespace
}  // namespace tn
