/*
 * Carries out file, environment and program-path requests through the wide-character Windows API.
 * Callers pass and receive UTF-8: widen converts text on its way into a system call, and narrow
 * converts results on their way back. Failures come back as false, a null file or an empty string,
 * without the system's error code.
 */
#include <windows.h>

#include <io.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "runtime/file_io.h"
#include "runtime/win32/module_path_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    // The first call only measures. The length is passed explicitly, so no terminator is counted,
    // and a failed measurement yields an empty string.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string narrow(const wchar_t* utf16) { return utf16 ? narrow(std::wstring(utf16)) : std::string(); }

std::FILE* openFile(const std::string& path, const char* mode) {
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(widen(path).c_str(), wmode.c_str());
}

bool pathExists(const std::string& path) { return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool makeFolder(const std::string& path) { return CreateDirectoryW(widen(path).c_str(), nullptr) != 0; }

bool removeFile(const std::string& path) { return DeleteFileW(widen(path).c_str()) != 0; }

bool replaceFile(const std::string& from, const std::string& to) {
    // flushFolderOf does nothing because it relies on the write-through flag here; dropping the
    // flag would break that.
    return MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool flushToDisk(std::FILE* file) {
    // This flushes the system's buffers, not those of the FILE itself, so the caller must fflush
    // first.
    const intptr_t handle = _get_osfhandle(_fileno(file));
    return handle != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0;
}

void flushFolderOf(const std::string&) {
    // MoveFileEx with MOVEFILE_WRITE_THROUGH already waits for the move to
    // reach the disk.
}

bool getEnvironment(const char* name, std::string& value) {
    std::wstring wname(name, name + std::strlen(name));
    // The measured size includes the terminator but the second result does not: "abc" gives 4,
    // then 3. A variable set to nothing measures 1 and still returns true.
    DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (n == 0) return false;
    std::wstring buf(n, L'\0');
    DWORD got = GetEnvironmentVariableW(wname.c_str(), buf.data(), n);
    buf.resize(got);
    value = narrow(buf);
    return true;
}

std::string modulePath(ModuleFileNameFunction moduleFileName) {
    // Fix: the buffer grows until the path fits (GetModuleFileName cuts it short), instead of stopping at MAX_PATH.
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = moduleFileName(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return std::string();
        // A result equal to the buffer size means the path was cut short. A 300-character path
        // fills the first 260, then fits after doubling to 520.
        if (n < buf.size()) return narrow(buf.substr(0, n));
        if (buf.size() >= 32768) return std::string();  // longer than any Windows path
        buf.resize(buf.size() * 2);
    }
}

std::string executablePath() { return modulePath(GetModuleFileNameW); }

}  // namespace tn
