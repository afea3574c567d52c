// The launcher's view of updates: the state shown in the panel and the
// release offered. The updater fills both on the window's thread.
#pragma once

#include <string>

namespace tn {

enum class UpdateState : int {
    Disabled = 0,  // development build, no checking
    Checking = 1,
    UpToDate = 2,
    Available = 3,
    Updating = 4,
    Failed = 5,
};

struct ReleaseInfo {
    std::string tag;          // the release's full tag, prefix included
    std::string version;      // the tag without the prefix
    std::string assetName;    // file name of the chosen zip asset (for display)
    std::string downloadUrl;  // the asset's download address
};

}  // namespace tn
