// The program's own path when it lies 260 characters deep or more: the data
// search and the saves fall back beside it, so it must not come out empty.
// (Wine cannot start a program from so deep a folder, so the system call is
// stood in for.)
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "runtime/file_io.h"
#include "runtime/win32/module_path_win32.h"

namespace tn {
namespace {

std::wstring deepPath;

// GetModuleFileNameW's contract: at most size - 1 characters and a NUL; when
// the path does not fit, the truncated text and the buffer's size.
DWORD WINAPI deepModuleFileName(HMODULE, LPWSTR buffer, DWORD size) {
    if (size == 0) return 0;
    const size_t n = deepPath.size() < size - 1 ? deepPath.size() : size - 1;
    wmemcpy(buffer, deepPath.c_str(), n);
    buffer[n] = L'\0';
    if (deepPath.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(n);
}

TEST(ExecutablePath, WorksBeyondMaxPath) {
    for (size_t length : {size_t{40}, size_t{259}, size_t{260}, size_t{600}, size_t{2000}}) {
        deepPath = L"C:\\Games";
        while (deepPath.size() + 15 < length) deepPath += L"\\d";
        deepPath += L"\\Tinhollow.exe";
        std::string expected(deepPath.begin(), deepPath.end());
        EXPECT_EQ(modulePath(deepModuleFileName), expected) << deepPath.size();
    }
    const std::string own = executablePath();
    EXPECT_EQ(own.substr(own.size() - 4), ".exe") << own;
}

}  // namespace
}  // namespace tn
