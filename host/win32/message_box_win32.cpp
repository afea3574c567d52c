/*
 * Shows a modal message box without an owner window, converting both strings to wide text for the
 * call.
 */
#include <windows.h>

#include "host/message_box.h"
#include "runtime/win32/text_win32.h"

namespace tn {

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    UINT style = MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(), style);
}

}  // namespace tn
