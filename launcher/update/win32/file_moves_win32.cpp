#include <windows.h>

#include <share.h>

#include "launcher/update/file_moves.h"
#include "runtime/win32/text_win32.h"

namespace tn {

bool moveReplacing(const std::string& from, const std::string& to) {
    return MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool moveReplacingAcrossVolumes(const std::string& from, const std::string& to) {
    return MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

std::FILE* createUnshared(const std::string& path) { return _wfsopen(widen(path).c_str(), L"wb", _SH_DENYRW); }

}  // namespace tn
