// The real back end of this build (winmm under Wine, the null device on
// Linux): nothing blocks, failures land in the log, and closed players
// leave no temp files behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/audio_device.h"
#include "audio/audio_log.h"
#include "audio/audio_worker.h"
#include "audio/player.h"
#include "support/temp_dir.h"
#include "audio/sound_test.h"
#include "runtime/file_io.h"
#include "support/sound_packs.h"

namespace tn {
namespace {

std::vector<std::string> musicTempFiles(AudioDevice& device) {
    std::string prefix = "tn_music_" + std::to_string(device.processId()) + "_";
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(test::pathOf(device.tempFolder()), ec)) {
        std::string name = test::utf8Of(e.path().filename());
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

TEST(PlatformAudioDevice, PlayersRunAndCleanUp) {
    AudioDevice& device = platformAudioDevice();
    std::string temp = device.tempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(temp.back() == '/' || temp.back() == '\\') << temp;
    EXPECT_GE(device.waveOutCount(), 0);
    EXPECT_GE(device.midiOutCount(), 0);

    test::TempDir dir;
    AudioLog log(dir.path());
    Arr<int8_t> midi = test::RiffBuilder::toArr(test::tinyMidi());
    {
        AudioWorker worker(device, log);
        auto clock = [] { return steadyMillis(); };
        auto music = Player::create(midi, u"audio/midi", &worker, clock);
        auto effect = Player::create(test::wavOfMillis(50), u"audio/x-wav", &worker, clock);
        music->loopCount = -1;
        music->start();
        effect->start();
        music->stop();
        music->start();
        worker.waitUntilIdle();
        music->close();
        effect->stop();
        effect->close();
    }
    EXPECT_TRUE(musicTempFiles(device).empty());
    // Whatever the machine has, the log is well formed: a header, then entries.
    if (std::filesystem::exists(test::pathOf(log.path()))) {
        EXPECT_THAT(test::readBytes(log.path()), ::testing::StartsWith("---- "));
    }
}

// The process's worker starts with the first job and is joined at exit,
// after the jobs still queued (a leak or a crash there fails this program).
TEST(PlatformAudioDevice, ProcessWorker) {
    AudioDevice& device = platformAudioDevice();
    auto music = Player::create(test::RiffBuilder::toArr(test::tinyMidi()), u"audio/midi", nullptr, steadyMillis);
    music->start();
    processAudioWorker().waitUntilIdle();
    music->close();
    music.reset();  // the queued close job keeps the Player alive
    processAudioWorker().waitUntilIdle();
    EXPECT_TRUE(musicTempFiles(device).empty());
    auto effect = Player::create(test::wavOfMillis(20), u"audio/x-wav", nullptr, steadyMillis);
    effect->start();  // left to the worker's end
}

TEST(PlatformAudioDevice, SoundTestRunsThrough) {
    AudioDevice& device = platformAudioDevice();
    test::TempDir dir;
    std::string data = dir.file("data");
    ASSERT_TRUE(makeFolder(data));
    ASSERT_TRUE(test::writeSoundPacks(data, {1, 1, 1, 0, 1, 1, 1}));
    AudioLog log(dir.path());
    std::string report = runSoundTest(data, device, log, "LOG");
    EXPECT_THAT(report, ::testing::StartsWith("Sound effects: "));
    EXPECT_THAT(report, ::testing::HasSubstr(" of 6 played.\nMusic (MIDI): "));
    if (device.midiOutCount() == 0) {
        EXPECT_THAT(report, ::testing::HasSubstr("no MIDI device, MIDI devices: 0"));
    }
    std::string text = test::readBytes(log.path());
    EXPECT_THAT(text, ::testing::StartsWith("---- "));
    EXPECT_THAT(text, ::testing::HasSubstr("waveOut devices: " + std::to_string(device.waveOutCount())));
    EXPECT_THAT(text, ::testing::HasSubstr("midiOut devices: " + std::to_string(device.midiOutCount())));
    EXPECT_THAT(text, ::testing::HasSubstr("cue 3 (resource 2094, 26 bytes) midi: MCI open "));
    EXPECT_FALSE(pathExists(device.tempFolder() + "tn_soundtest.mid"));
}

}  // namespace
}  // namespace tn
