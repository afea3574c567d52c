// The message box: the text on show, its pages and how far it was read.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct MessageState {
    bool messageOpen = false;     // keys page the message while set
    bool messageChained = false;  // the open message continues with another page
    String messageText;
    int32_t messageId = 0;         // text id on screen
    int32_t messagePagesLeft = 0;  // the one on screen included
    int32_t messageFirstId = -1;
    int32_t messageLastShown = 0;   // highest text id closed with select
    int32_t messagePageStart = -1;  // character index of the screenful on show
    int32_t messageNextStart = -1;  // written by the message painter; -1 at the end
    bool messageFresh = true;
};

}  // namespace tn
