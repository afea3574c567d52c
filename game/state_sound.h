// The game's sound manager.
#pragma once

#include <memory>

namespace tn {

class SoundManager;

struct SoundState {
    std::unique_ptr<SoundManager> soundManager;  // created by loading step 15
};

}  // namespace tn
