/*
 * Runs the sound self-test against a fake device and checks its three outputs: the short report,
 * the log and the device calls. A typical test writes sound packs into a temporary folder, sets
 * the fake's device lists and failures, calls run() and then compares the results. In a pack list
 * 1 makes a wav cue and 0 a MIDI cue. Both kinds go through the same device, but only MIDI needs
 * the temporary file, which has to be gone afterwards.
 */
#include "audio/sound_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/audio_log.h"
#include "audio_log_text.h"
#include "fake_audio_device.h"
#include "runtime/file_io.h"
#include "support/temp_dir.h"
#include "support/sound_packs.h"

namespace tn {
namespace {

using test::FakeAudioDevice;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct SoundTestFixture : ::testing::Test {
    // Members are built in the order they are declared, and the four below take their paths from
    // dir, so it has to stay first. It is also destroyed last, after the log and the device.
    test::TempDir dir;
    std::string data = dir.file("data");
    // The slash belongs to the value, because file names are appended to it directly, as in temp +
    // "tn_soundtest.mid".
    std::string temp = dir.file("tmp") + "/";
    FakeAudioDevice device{temp};
    AudioLog log{dir.file("log")};

    // The data folder starts out empty, and MissingPacks relies on that by never calling
    // writePacks.
    SoundTestFixture() {
        makeFolder(data);
        makeFolder(dir.file("tmp"));
    }
    void writePacks(const std::vector<uint8_t>& types) { ASSERT_TRUE(test::writeSoundPacks(data, types)); }
    std::string run() { return runSoundTest(data, device, log, "LOG"); }
    // The log after its date header.
    std::vector<std::string> logLines() {
        std::string text = test::audioLogText(log);
        std::vector<std::string> lines;
        size_t start = 0;
        // Takes one line per newline, so "a\nb\n" gives "a" and "b"; text after the last newline
        // would not be returned.
        for (size_t eol; (eol = text.find('\n', start)) != std::string::npos; start = eol + 1) {
            lines.push_back(text.substr(start, eol - start));
        }
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind("---- ", 0), 0u);
        // With the header gone, index 0 is the data folder line, and the begin() + 1 in
        // OpenWorksButPlayFails counts from there.
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    std::string wavSize() const { return std::to_string(test::cueWav().size()); }
};

// Cue 3 is the only MIDI cue and its open fails, while the six wav cues play. The unreadable
// second device is still counted in "waveOut devices: 2" but gets no name line.
TEST_F(SoundTestFixture, NoMidiDevice) {
    writePacks({1, 1, 1, 0, 1, 1, 1});
    device.setDevices({"Speakers", ""}, {});  // the second device's capabilities cannot be read
    device.failMci("open", 275);
    std::string report = run();
    EXPECT_EQ(report, "Sound effects: 6 of 6 played.\nMusic (MIDI): no MIDI device, MIDI devices: 0\n\nDetails: LOG");
    std::string w = " bytes) wav: PlaySound OK";
    std::string size = wavSize();
    // Cue i is resource 2091 + i, so the MIDI cue 3 shows up as 2094.
    EXPECT_THAT(logLines(),
                ElementsAreArray(
                    {"sound test: data folder '" + data + "'", std::string("waveOut devices: 2"),
                     std::string("  Speakers"), std::string("midiOut devices: 0"), "cue 0 (resource 2091, " + size + w,
                     "cue 1 (resource 2092, " + size + w, "cue 2 (resource 2093, " + size + w,
                     std::string("cue 3 (resource 2094, 26 bytes) midi: MCI open FAILED 275 error text 275"),
                     "cue 4 (resource 2095, " + size + w, "cue 5 (resource 2096, " + size + w,
                     "cue 6 (resource 2097, " + size + w,
                     std::string("note: no MIDI output device -- the music needs one (on Linux/Wine: "
                                 "install FluidSynth or TiMidity)")}));
    EXPECT_EQ(device.callsStartingWith("wav sync once " + size).size(), 6u);
    // The list is exact: after a failed open there is neither a play nor a close, since the alias
    // was never opened.
    EXPECT_THAT(device.callsStartingWith("mci "),
                ElementsAre("mci open \"" + temp + "tn_soundtest.mid\" type sequencer alias tntest"));
    EXPECT_TRUE(device.callsStartingWith("sleep").empty());
    EXPECT_FALSE(pathExists(temp + "tn_soundtest.mid"));
}

// Puts the MIDI cue first, so its two log lines and its calls come before those of the wav cues.
// With a device present the report says "failed" instead of "no MIDI device".
TEST_F(SoundTestFixture, OpenWorksButPlayFails) {
    writePacks({0, 1, 1, 1, 1, 1, 1});
    device.setDevices({}, {"Synth"});
    device.failMci("play", 277);
    device.failWav(5);
    std::string report = run();
    EXPECT_EQ(report, "Sound effects: 0 of 6 played.\nMusic (MIDI): failed, MIDI devices: 1\n\nDetails: LOG");
    std::vector<std::string> lines = logLines();
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 1, lines.begin() + 7),
                ElementsAre("waveOut devices: 0", "midiOut devices: 1", "  Synth",
                            "cue 0 (resource 2091, 26 bytes) midi: MCI open OK",
                            "cue 0 (resource 2091, 26 bytes) midi: MCI play FAILED 277",
                            "cue 1 (resource 2092, " + wavSize() + " bytes) wav: PlaySound FAILED, error 5"));
    // Four lines for the folder and devices, two for cue 0 and one for each of the six wav cues
    // make 12.
    EXPECT_EQ(lines.size(), 12u);  // no note: there is a MIDI device
    // The failed play is still followed by the wait and the close, so the alias is free again for
    // a later cue.
    std::vector<std::string> calls = device.calls();
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
                ElementsAre(::testing::HasSubstr("alias tntest"), "mci play tntest", "sleep 3000", "mci close tntest"));
    EXPECT_FALSE(pathExists(temp + "tn_soundtest.mid"));
}

TEST_F(SoundTestFixture, AllMusicWithADevice) {
    writePacks({0, 0, 0, 0, 0, 0, 0});
    device.setDevices({"Speakers"}, {"Synth"});
    EXPECT_EQ(run(), "Sound effects: 0 of 0 played.\nMusic (MIDI): started, MIDI devices: 1\n\nDetails: LOG");
    // One wait and one close per cue: all seven cues go through the same alias, so each has to be
    // closed before the next open.
    EXPECT_EQ(device.callsStartingWith("sleep 3000").size(), 7u);
    EXPECT_EQ(device.callsStartingWith("mci close tntest").size(), 7u);
    EXPECT_FALSE(pathExists(temp + "tn_soundtest.mid"));
}

TEST_F(SoundTestFixture, MissingCuesAndUnwritableTempFolder) {
    writePacks({1, 1});  // cues 2..6 do not exist: tried as MIDI
    FakeAudioDevice noTemp(dir.file("no-such-folder") + "/");
    std::string report = runSoundTest(data, noTemp, log, "LOG");
    EXPECT_EQ(report, "Sound effects: 2 of 2 played.\nMusic (MIDI): no MIDI device, MIDI devices: 0\n\nDetails: LOG");
    EXPECT_TRUE(noTemp.callsStartingWith("mci").empty());  // skipped without a log entry
    // Folder line, two device counts, two wav cues and the MIDI note make 6; the five missing cues
    // add nothing.
    EXPECT_EQ(logLines().size(), 6u);
}

// Without packs the run ends before the devices are listed, and the report has no "Details" part.
TEST_F(SoundTestFixture, MissingPacks) {
    EXPECT_EQ(run(), "Could not read the game files (RP1..RP3).");
    EXPECT_THAT(logLines(), ElementsAre("sound test: data folder '" + data + "'", "could not read RP1..RP3"));
    EXPECT_TRUE(device.calls().empty());
}

}  // namespace
}  // namespace tn
