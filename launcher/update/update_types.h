// The update state the launcher's panel shows, and the release it offers.
#pragma once

#include <cstdint>

#include "launcher/update/release_scan.h"

namespace tn {

enum class UpdateState : int32_t { Disabled = 0, Checking = 1, UpToDate = 2, Available = 3, Updating = 4, Failed = 5 };

}  // namespace tn
