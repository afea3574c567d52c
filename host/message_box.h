// A message box without owner window, for the few start-up messages.
#pragma once

#include <string>

namespace tn {

enum class MessageIcon { Error, Information };

// Returns when the user has closed it (at once when there is no display).
void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon);

}  // namespace tn
