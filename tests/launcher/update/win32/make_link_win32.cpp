#include <windows.h>

#include <filesystem>
#include <system_error>

#include "make_link.h"
#include "runtime/win32/text_win32.h"

namespace tn::test {

namespace {

// "Z:\work\x" or "/work/x" as the Unix path Wine maps it to.
std::string unixPath(std::string path) {
    if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path = path.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

bool makeFolderLink(const std::string& target, const std::string& link, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directory_symlink(widen(target), widen(link), ec);
    if (!ec) return true;
    // Wine starts Unix programs too: let ln make the link.
    std::wstring command = L"Z:\\bin\\ln -s \"" + widen(unixPath(target)) + L"\" \"" + widen(unixPath(link)) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        why = ec.message();
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine does not wait for Unix programs: wait for the link instead.
    for (int i = 0; i < 200; ++i) {
        if (GetFileAttributesW(widen(link).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(25);
    }
    why = "ln made no link";
    return false;
}

}  // namespace tn::test
