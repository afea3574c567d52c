// Linux stand-in for message boxes: every call is recorded for the tests.
#pragma once

#include <string>
#include <vector>

#include "host/message_box.h"

namespace tn {

struct ShownMessageBox {
    std::string caption;
    std::string text;
    MessageIcon icon;
};

std::vector<ShownMessageBox>& shownMessageBoxes();

}  // namespace tn
