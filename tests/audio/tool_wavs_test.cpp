// WAV files made by real tools (make_tool_wavs.py, run by ctest before this
// test), as written, as a pipe leaves them and cut short: each plays for as
// long as the sound bytes it holds.
#include <gtest/gtest.h>

#include "audio/wav_duration.h"
#include "support/temp_dir.h"
#include "support/tool_corpus.h"

namespace tn {
namespace {

TEST(ToolWavs, DurationCountsTheBytesPresent) {
    const test::ToolCorpus corpus = test::toolCorpus("TN_TOOL_WAVS");
    if (corpus.folder.empty()) GTEST_SKIP() << "run through ctest, which makes the files first";
    ASSERT_FALSE(corpus.files.empty()) << "no files in " << corpus.folder;
    for (const auto& [name, millis] : corpus.files) {
        const std::string bytes = test::readBytes(corpus.folder + "/" + name);
        EXPECT_EQ(wavDurationMillis(reinterpret_cast<const int8_t*>(bytes.data()), static_cast<int32_t>(bytes.size())),
                  std::stoll(millis))
            << name;
    }
}

}  // namespace
}  // namespace tn
