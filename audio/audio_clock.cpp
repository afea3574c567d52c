#include "audio/audio_clock.h"

#include <chrono>

namespace tn {

int64_t steadyMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tn
