#include "audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "audio/audio_log.h"
#include "audio/audio_worker.h"
#include "fake_audio_device.h"
#include "runtime/file_io.h"
#include "support/temp_dir.h"
#include "wav_bytes.h"

namespace tn {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::FakeAudioDevice;

// The engine side: entries by identifier with their type bytes, the sticky
// current pack, and the sound flag of the settings record.
struct FakeServices : SoundServices {
    struct Entry {
        Arr<int8_t> bytes;
        int8_t type;
    };
    std::map<int32_t, Entry> entries;  // by full identifier
    int32_t currentPack = 1;
    bool soundEnabled = true;
    int saves = 0;

    bool soundSetting() override { return soundEnabled; }
    void saveSoundSetting(bool on) override {
        soundEnabled = on;
        ++saves;
    }
    Arr<int8_t> resourceBytes(int32_t id) override {
        if (id >> 10 != 0) currentPack = id >> 10;
        auto it = entries.find(currentPack << 10 | (id & 0x3FF));
        return it == entries.end() ? Arr<int8_t>(0) : it->second.bytes;
    }
    int32_t currentPackType(int32_t index) override {
        // The current pack holds entries up to its highest index.
        int32_t count = 0;
        for (const auto& [id, e] : entries)
            if (id >> 10 == currentPack) count = std::max(count, (id & 0x3FF) + 1);
        if (index >= count) throwJava("ArrayIndexOutOfBounds");
        auto it = entries.find(currentPack << 10 | index);
        return it == entries.end() ? 0 : it->second.type;
    }
};

struct SoundManagerFixture : ::testing::Test {
    test::TempDir dir;
    FakeAudioDevice device{dir.path() + "/"};
    AudioLog log{dir.path()};
    AudioWorker worker{device, log};
    FakeServices services;
    int64_t now = 1'000'000;
    SoundManager sound{services, &worker, [this] { return now; }};

    // Slot k plays resource 2091 + k: a WAV of (k + 1) * 100 ms unless given.
    void loadTable(int32_t midiSlot = -1) {
        for (int32_t k = 0; k < 7; ++k) {
            int32_t id = 2091 + k;
            if (k == midiSlot) {
                services.entries[id] = {test::RiffBuilder::toArr({'M', 'T', 'h', 'd'}), 0};
            } else {
                services.entries[id] = {test::wavOfMillis(100 * (k + 1)), 1};
            }
            sound.loadSound(k, id, k == 3 ? -1 : 1, 0);
        }
    }
    std::string wavStart(int32_t slot) {
        std::string size = std::to_string(test::wavOfMillis(100 * (slot + 1)).length);
        return std::string("wav async ") + (slot == 3 ? "loop " : "once ") + size;
    }
    std::vector<std::string> calls() {
        worker.waitUntilIdle();
        return device.calls();
    }
};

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
    services.entries[2091] = {test::wavOfMillis(1000), 1};
    sound.loadSound(0, 2091, 1, 0);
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
    loadTable(/*midiSlot=*/0);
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
    EXPECT_THAT(calls(), ElementsAre(wavStart(3), "wav stop", HasSubstr("type sequencer alias tnm1"),
                                     "mci play tnm1 from 0"));
}

TEST_F(SoundManagerFixture, HigherPrioritiesAreNotInterrupted) {
    services.entries[2091] = {test::wavOfMillis(1000), 1};
    for (int32_t slot = 0; slot < 3; ++slot) sound.loadSound(slot, 2091, 1, slot);  // priority = slot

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
    sound.setSoundEnabled(false);  // stops what plays and saves
    EXPECT_EQ(services.saves, 1);
    EXPECT_FALSE(services.soundEnabled);
    EXPECT_EQ(sound.currentSlot, -1);

    sound.playSound(2);
    EXPECT_EQ(sound.pendingSlot, -1);
    sound.setSoundEnabled(false);  // unchanged: no save
    EXPECT_EQ(services.saves, 1);
    sound.setSoundEnabled(true);  // saved, nothing started
    now += 1000;
    sound.pumpSound();
    EXPECT_EQ(services.saves, 2);
    EXPECT_TRUE(sound.isSoundEnabled());
    EXPECT_THAT(calls(), ElementsAre(wavStart(1), "wav stop"));
}

TEST_F(SoundManagerFixture, ShutdownClosesEverythingAndEndsAllLaterCalls) {
    loadTable(/*midiSlot=*/3);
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
    EXPECT_EQ(services.saves, 0);
    EXPECT_TRUE(services.soundEnabled);
    EXPECT_EQ(calls().size(), 4u);
}

TEST_F(SoundManagerFixture, LoadFailuresLeaveTheSlotEmpty) {
    services.entries[2091] = {test::wavOfMillis(100), 1};
    sound.loadSound(0, 2091 + 5, 1, 0);  // index beyond the pack's entries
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

    // A missing entry gives an empty Player, which never starts.
    services.entries[2092 + 10] = {test::wavOfMillis(100), 1};
    sound.loadSound(2, 2092, 1, 0);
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
        {1, u"audio/x-wav"},  {2, u"audio/mpeg"},       {3, u"audio/amr"},   {8, u"audio/x-tone-seq"},
        {9, u"audio/imelody"}, {14, u"video/3gp"},      {17, u"video/h264"}, {19, u"video/mpeg4"},
        {0, u"audio/midi"},   {4, u"audio/midi"},       {-56, u"audio/midi"},
    };
    for (const auto& [type, name] : table) EXPECT_TRUE(contentTypeFor(type).equals(name)) << type;
}

}  // namespace
}  // namespace tn
