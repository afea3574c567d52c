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
#include "wav_bytes.h"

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
    Arr<int8_t> midi = test::RiffBuilder::toArr({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r',
                                                 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0});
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

}  // namespace
}  // namespace tn
