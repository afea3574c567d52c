// Linux stand-in for message boxes: every call is recorded for the tests,
// and the headless program also prints each one to stderr.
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
void printMessageBoxes(bool on);

}  // namespace tn
