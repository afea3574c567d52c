/*
 * Checks that calls on a Player become the right device commands, in the right order, when a
 * worker thread carries them out. Player puts jobs on the worker's queue, the worker sends them to
 * a recording device, and the tests compare the recorded text, the temp files and the log. Since
 * the jobs run on another thread, a test has to wait for the worker, mostly with waitUntilIdle,
 * before it looks at their results. The last test uses the log alone.
 */
#include "audio/audio_worker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <future>
#include <thread>

#include "audio/audio_log.h"
#include "audio/player.h"
#include "audio_log_text.h"
#include "fake_audio_device.h"
#include "runtime/file_io.h"
#include "support/temp_dir.h"
#include "support/wav_bytes.h"

namespace tn {
namespace {

using test::FakeAudioDevice;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the shape only: a d in the pattern takes any digit and other characters must match
// exactly, so "---- 9999-99-99 99:99:99" passes too.
bool isDateHeader(const std::string& line) {
    const std::string pattern = "---- dddd-dd-dd dd:dd:dd";
    if (line.size() != pattern.size()) return false;
    for (size_t k = 0; k < line.size(); ++k) {
        if (pattern[k] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[k])) : line[k] != pattern[k])
            return false;
    }
    return true;
}

Arr<int8_t> midiBytes() { return test::RiffBuilder::toArr({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}); }

// The order of the members matters: the worker uses device and log, so it is built after them and
// destroyed, with its thread, before them.
struct WorkerFixture : ::testing::Test {
    test::TempDir dir;
    FakeAudioDevice device{dir.path() + "/"};
    AudioLog log{dir.path()};
    AudioWorker worker{device, log};
    // The players' clock. It stands still unless a test changes it, so a WAV sound never reaches
    // its end tick by itself.
    int64_t now = 1'000'000;

    std::shared_ptr<Player> player(const char16_t* type, Arr<int8_t> data) {
        return Player::create(std::move(data), type, &worker, [this] { return now; });
    }
    std::shared_ptr<Player> midi() { return player(u"audio/midi", midiBytes()); }
    // 4242 is the fake device's process id and n the number the worker gave the music, the same as
    // in its alias tnm<n>.
    std::string tempFile(int n) const { return dir.path() + "/tn_music_4242_" + std::to_string(n) + ".mid"; }
    std::string logText() const { return test::audioLogText(log); }
    // Keeps the worker busy until the returned promise is set.
    std::promise<void> blockWorker() {
        std::promise<void> gate;
        // A shared future can be copied into the job. If the promise is destroyed unset, the wait
        // ends as well, so a failing test does not hang.
        std::shared_future<void> open = gate.get_future().share();
        worker.enqueue([open] { open.wait(); });
        return gate;
    }
};

TEST_F(WorkerFixture, MidiAliasesAreNumberedAndKeptBetweenPlays) {
    auto a = midi();
    auto b = midi();
    a->start();
    // The second start finds the alias open and only plays it again, so a single open is expected
    // for this Player.
    a->start();
    b->start();
    worker.waitUntilIdle();
    std::string open1 = "mci open \"" + tempFile(1) + "\" type sequencer alias tnm1";
    std::string open2 = "mci open \"" + tempFile(2) + "\" type sequencer alias tnm2";
    EXPECT_THAT(device.calls(),
                ElementsAre(open1, "mci play tnm1 from 0", "mci play tnm1 from 0", open2, "mci play tnm2 from 0"));
    // The length is given because the bytes contain zeros; without it the string would end after
    // "MThd".
    EXPECT_EQ(test::readBytes(tempFile(1)), std::string("MThd\0\0\0\6\0\1\0\1\0\x60", 14));
    EXPECT_TRUE(a->midiOpened);
    EXPECT_EQ(b->midiId, 2);
    EXPECT_EQ(worker.nextMusicId, 3);
}

TEST_F(WorkerFixture, StopAndCloseSendTheirCommandsAndRemoveTheTempFile) {
    auto a = midi();
    a->loopCount = -1;
    a->start();
    a->stop();
    a->stop();  // not started any more: nothing queued
    a->close();
    worker.waitUntilIdle();
    EXPECT_THAT(device.callsStartingWith("mci "),
                ElementsAre(HasSubstr("open"), "mci play tnm1 from 0", "mci stop tnm1", "mci close tnm1"));
    EXPECT_FALSE(pathExists(tempFile(1)));
    EXPECT_FALSE(a->midiOpened);
    EXPECT_EQ(a->state, Player::CLOSED);
}

// While the worker is blocked, both jobs wait in the queue. Run in order, the close finds the
// music open and can remove its file; no stop command comes between.
TEST_F(WorkerFixture, CloseAfterAPlayThatHasNotRunYet) {
    auto a = midi();
    std::promise<void> gate = blockWorker();
    a->start();
    a->close();
    // Holds only because the worker is blocked: start and close themselves send nothing to the
    // device.
    EXPECT_TRUE(device.calls().empty());
    gate.set_value();
    worker.waitUntilIdle();
    EXPECT_THAT(device.calls(), ElementsAre(HasSubstr("alias tnm1"), "mci play tnm1 from 0", "mci close tnm1"));
    EXPECT_FALSE(pathExists(tempFile(1)));
}

TEST_F(WorkerFixture, FailedOpenIsLoggedAndLeavesNoTempFile) {
    device.failMci("open", 263);
    auto a = midi();
    a->start();
    a->start();
    worker.waitUntilIdle();
    // Each start tries a new alias: the Player never got one.
    EXPECT_THAT(device.calls(), ElementsAre(HasSubstr("alias tnm1"), HasSubstr("alias tnm2")));
    EXPECT_FALSE(pathExists(tempFile(1)));
    EXPECT_FALSE(pathExists(tempFile(2)));
    EXPECT_THAT(logText(), HasSubstr("mci open failed: 263\nmci open failed: 263\n"));
    EXPECT_EQ(a->state, Player::STARTED);  // the game is never told
}

TEST_F(WorkerFixture, FailedPlayIsLoggedAndStillLoops) {
    // The log shows the code as a signed 32-bit number: 0x80000001 is 2147483649, and less
    // 4294967296 that is -2147483647.
    device.failMci("play", 0x80000001u);
    auto a = midi();
    a->loopCount = -1;
    a->start();
    worker.waitUntilIdle();
    EXPECT_THAT(logText(), HasSubstr("mci play failed: -2147483647\n"));
    EXPECT_EQ(worker.loopingMusicId, 1);
}

TEST_F(WorkerFixture, LoopPollRestartsOnlyLoopingMusicThatHasStopped) {
    auto poll = [this] {
        // Runs the poll as a job, on the same thread as the worker's own polls, so the two cannot
        // overlap.
        worker.enqueue([this] { worker.pollLoopingMusic(); });
        worker.waitUntilIdle();
    };
    auto music = midi();
    music->loopCount = -1;
    music->start();
    worker.waitUntilIdle();
    device.clearCalls();

    poll();  // still playing
    EXPECT_THAT(device.calls(), ElementsAre("mci status tnm1 mode"));
    device.setStatusReply("stopped");
    device.clearCalls();
    poll();
    EXPECT_THAT(device.calls(), ElementsAre("mci status tnm1 mode", "mci play tnm1 from 0"));

    music->stop();  // stopped by the game: never restarted
    worker.waitUntilIdle();
    device.clearCalls();
    poll();
    EXPECT_TRUE(device.calls().empty());

    auto once = midi();  // a non-looping piece that ends stays ended
    once->start();
    worker.waitUntilIdle();
    device.clearCalls();
    poll();
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(WorkerFixture, IdleWorkerPollsOnItsOwn) {
    auto music = midi();
    music->loopCount = -1;
    // Set before the start, so that each poll finds the music ended and plays it again.
    device.setStatusReply("stopped");
    music->start();
    // Without any further job the worker wakes every 200 ms and replays the music.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.callsStartingWith("mci play tnm1").size() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Three plays are the one from start and two replays, and each replay follows a status query,
    // hence at least two queries. The ten seconds above only limit a failing run.
    EXPECT_GE(device.callsStartingWith("mci play tnm1").size(), 3u);
    EXPECT_GE(device.callsStartingWith("mci status tnm1 mode").size(), 2u);
}

TEST_F(WorkerFixture, WavJobs) {
    Arr<int8_t> wav = test::wavOfMillis(10);
    auto once = player(u"audio/x-wav", wav);
    auto looping = player(u"audio/mpeg", wav);  // every type but MIDI is tried as WAV
    looping->loopCount = -1;
    once->start();
    looping->start();
    looping->stop();
    // With the clock standing still, the 10 ms sound still counts as playing, which accounts for
    // the second "wav stop".
    once->stop();  // its end tick has not passed: still started, so it stops the sound player
    worker.waitUntilIdle();
    std::string size = std::to_string(wav.length);
    EXPECT_THAT(device.calls(),
                ElementsAre("wav async once " + size, "wav async loop " + size, "wav stop", "wav stop"));

    device.failWav(1812);
    once->start();
    worker.waitUntilIdle();
    EXPECT_THAT(logText(), HasSubstr("PlaySound failed: 1812\n"));
}

// Leaving the inner block destroys the worker without waitUntilIdle, so its destructor has to
// finish the queue. The local Player pointer goes first, while jobs for it may still be queued.
TEST_F(WorkerFixture, QueuedJobsRunBeforeTheWorkerEnds) {
    test::TempDir other;
    FakeAudioDevice otherDevice(other.path() + "/");
    std::string temp = other.path() + "/tn_music_4242_1.mid";
    {
        AudioWorker shortLived(otherDevice, log);
        auto a = Player::create(midiBytes(), u"audio/midi", &shortLived, [] { return int64_t{0}; });
        a->start();
        a->close();
    }
    EXPECT_THAT(otherDevice.calls(), ElementsAre(HasSubstr("open"), "mci play tnm1 from 0", "mci close tnm1"));
    EXPECT_FALSE(pathExists(temp));
}

TEST(AudioLogTest, HeaderOnceThenOneLinePerEntry) {
    test::TempDir dir;
    AudioLog log(dir.file("tbx-tn-port"));  // the folder is created on the first entry
    log.append("first");
    log.error("mci open failed", -5);
    std::string text = test::audioLogText(log);
    size_t eol = text.find('\n');
    ASSERT_NE(eol, std::string::npos);
    EXPECT_TRUE(isDateHeader(text.substr(0, eol))) << text;
    EXPECT_EQ(text.substr(eol + 1), "first\nmci open failed: -5\n");
    // Here the parent folder is absent too, unlike above, where just the last folder had to be
    // created.
    AudioLog unwritable(dir.file("missing/deeper"));
    unwritable.append("lost");  // cannot be opened: the entry is lost, nothing else happens
    EXPECT_FALSE(pathExists(unwritable.path()));
}

}  // namespace
}  // namespace tn
