// Where display.cfg lives: below LOCALAPPDATA, and nowhere when it is unset
// or empty (the saves then fall back the same way).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/display_settings.h"

namespace tn {
namespace {

TEST(DisplayConfigPath, FollowsLocalAppDataAndFallsBackWithTheSaves) {
    wchar_t saved[32768];
    const DWORD had = GetEnvironmentVariableW(L"LOCALAPPDATA", saved, 32768);
    const struct {
        const wchar_t* value;  // null: unset
        bool found;
        std::string path;
    } cases[] = {
        {L"C:\\Users\\u\\AppData\\Local", true, "C:\\Users\\u\\AppData\\Local/tbx-tn-port/display.cfg"},
        {L"", false, ""},
        {nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableW(L"LOCALAPPDATA", c.value);
        std::string path;
        EXPECT_EQ(displayConfigPath(path), c.found) << (c.value ? "set" : "unset");
        if (c.found) {
            EXPECT_EQ(path, c.path);
        }
    }
    SetEnvironmentVariableW(L"LOCALAPPDATA", had ? saved : nullptr);
}

}  // namespace
}  // namespace tn
