// F12: the frame on show written as PNG files, named by the local date and
// time, into the screenshots folder beside the saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn {

class Graphics;

// The framebuffer at its own size as STAMP.png and, when scale > 1, enlarged
// by whole pixels as STAMP-xSCALE.png; a name already taken gets "-2", "-3"
// ... so no file is ever replaced. Returns the paths written (the 1x one
// first), none when the folder or a file cannot be written.
std::vector<std::string> writeScreenshots(const Graphics& framebuffer, int32_t scale, const std::string& folder,
                                          const std::string& stamp);

// The folder beside the saves folder: .../saves -> .../screenshots.
std::string screenshotFolderFor(const std::string& savesFolder);

// The local time as "2027-01-04 02-19-05", a name that sorts by time.
std::string screenshotStamp();

}  // namespace tn
