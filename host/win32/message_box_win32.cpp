#include <windows.h>

#include <string>

#include "host/message_box.h"
#include "runtime/win32/text_win32.h"

namespace tn {

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    // An error also goes to the standard error stream when there is one: with
    // no display the box returns at once unseen.
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (icon == MessageIcon::Error && err != nullptr && err != INVALID_HANDLE_VALUE) {
        const std::string line = caption + ": " + text + "\n";
        DWORD written = 0;
        WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    UINT style = MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(), style);
}

}  // namespace tn
