// Where display.cfg lives: below LOCALAPPDATA, and nowhere when it is unset
// or empty (the saves then fall back the same way).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "host/display_settings.h"

namespace tn {
namespace {

TEST(DisplayConfigPath, FollowsLocalAppDataAndFallsBackWithTheSaves) {
    std::string saved;
    const char* before = getenv("LOCALAPPDATA");
    if (before) saved = before;
    const struct {
        const char* value;  // null: unset
        bool found;
        std::string path;
    } cases[] = {
        {"/home/u/.local", true, "/home/u/.local/tbx-tn-port/display.cfg"},
        {"", false, ""},
        {nullptr, false, ""},
    };
    for (const auto& c : cases) {
        if (c.value)
            setenv("LOCALAPPDATA", c.value, 1);
        else
            unsetenv("LOCALAPPDATA");
        std::string path;
        EXPECT_EQ(displayConfigPath(path), c.found) << (c.value ? c.value : "unset");
        if (c.found) {
            EXPECT_EQ(path, c.path);
        }
    }
    if (before)
        setenv("LOCALAPPDATA", saved.c_str(), 1);
    else
        unsetenv("LOCALAPPDATA");
}

}  // namespace
}  // namespace tn
