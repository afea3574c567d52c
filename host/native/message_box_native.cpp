#include "host/native/message_box_native.h"

namespace tn {

std::vector<ShownMessageBox>& shownMessageBoxes() {
    static std::vector<ShownMessageBox> shown;
    return shown;
}

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    shownMessageBoxes().push_back({caption, text, icon});
}

}  // namespace tn
