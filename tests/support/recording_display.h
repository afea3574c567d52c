// A stand-in for the host's display options: records what the game asks
// for, and answers each label with "option N".
#pragma once

#include <string>
#include <vector>

#include "host/display_options.h"

namespace tn::test {

class RecordingDisplay : public DisplayOptions {
public:
    struct Change {
        int32_t option, direction;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;

    void changeDisplayOption(int32_t option, int32_t direction) override { changes.push_back({option, direction}); }
    String displayOptionLabel(int32_t option) override {
        std::string text = "option " + std::to_string(option);
        return String(std::u16string(text.begin(), text.end()));
    }
};

}  // namespace tn::test
