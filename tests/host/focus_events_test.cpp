// Focus changes call into game code; what it throws is reported and goes no
// further.
#include "host/focus_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stand_in_game.h"

namespace tn {
namespace {

// Shared by all cases because record() is a plain function with no state of its own.
std::vector<std::string> reports;

void record(const char* label, const JavaException& e) { reports.push_back(std::string(label) + " " + e.name); }

class FailingGame : public test::StandInGame {
public:
    int32_t failOn = 0;
    void onEvent(int32_t code) override {
        // Recorded before the throw, so the event that fails still shows up in events.
        StandInGame::onEvent(code);
        if (code == failOn) throwJava("ArrayIndexOutOfBounds");
    }
};

// Losing focus sends event 1; regaining it sends 2 and then 5. A failure on 1 means the game was
// not paused, so regaining focus sends nothing. A failure on 2 skips the 5.
TEST(FocusEvents, GameExceptionsAreReportedNotThrown) {
    const struct {
        int32_t failOn;
        std::vector<std::string> reports;
        std::vector<int32_t> events;
    } cases[] = {
        {0, {}, {1, 2, 5}},
        {1, {"pause ArrayIndexOutOfBounds"}, {1}},  // still not paused: nothing to resume
        {2, {"resume ArrayIndexOutOfBounds"}, {1, 2}},
        {5, {"resume ArrayIndexOutOfBounds"}, {1, 2, 5}},
    };
    for (const auto& c : cases) {
        FailingGame game;
        game.failOn = c.failOn;
        // The list outlives a case, so old reports must go first.
        reports.clear();
        EXPECT_NO_THROW(focusLost(game, record));
        EXPECT_NO_THROW(focusGained(game, record));
        EXPECT_EQ(reports, c.reports) << c.failOn;
        EXPECT_EQ(game.events, c.events) << c.failOn;
    }
}

}  // namespace
}  // namespace tn
