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

bool isLinkOrReparsePoint(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

namespace {

void removeTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());  // a file, or a link to one: the link itself
        return;
    }
    // Fix: MinGW's remove_all empties the targets of junctions and folder links; a reparse point is removed alone.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..") removeTree(path + L"\\" + name);
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
    }
    // A link to a folder goes with RemoveDirectory on Windows; Wine shows
    // Unix links as such reparse points but removes them as files.
    if (!RemoveDirectoryW(path.c_str()) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) DeleteFileW(path.c_str());
}

}  // namespace

void removeTreeWithoutLinks(const std::string& path) {
    std::wstring wide = widen(path);
    while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
    if (!wide.empty()) removeTree(wide);
}

}  // namespace tn
