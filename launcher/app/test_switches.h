// Switches of the launcher's test builds (compiled with TN_TEST_SWITCHES):
// TN_UPDATE_TEST_ORIGIN ("https://host:port") sends the release query to a
// local server, TN_UPDATE_TEST_REPORT names a file that gets one line per
// release-check and update result. Shipped launchers are built without
// them: they read no environment variable but LOCALAPPDATA, and the names
// are not even in their program.
#pragma once

#include <string>

#if defined(TN_TEST_SWITCHES)
#include "runtime/file_io.h"
#endif

namespace tn {

inline std::string testReleaseOrigin() {
    std::string value;
#if defined(TN_TEST_SWITCHES)
    getEnvironment("TN_UPDATE_TEST_ORIGIN", value);
#endif
    return value;
}

inline std::string testReportPath() {
    std::string value;
#if defined(TN_TEST_SWITCHES)
    getEnvironment("TN_UPDATE_TEST_REPORT", value);
#endif
    return value;
}

}  // namespace tn
