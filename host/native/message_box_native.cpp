/*
 * Keeps every message box call in one process-wide list, in call order, and also writes it to
 * stderr while printing is switched on.
 */
#include "host/native/message_box_native.h"

#include <cstdio>

namespace tn {

namespace {
bool printing = false;
}

std::vector<ShownMessageBox>& shownMessageBoxes() {
    static std::vector<ShownMessageBox> shown;
    return shown;
}

void printMessageBoxes(bool on) { printing = on; }

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    shownMessageBoxes().push_back({caption, text, icon});
    if (printing) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace tn
