// Stand-in for a freshly installed launcher: records that it was started,
// with its current folder, in "relaunched.txt" beside itself.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    std::wstring folder(self, n);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    wchar_t cwd[MAX_PATH];
    DWORD c = GetCurrentDirectoryW(MAX_PATH, cwd);
    std::wstring text = L"relaunched from " + std::wstring(cwd, c) + L" with " + GetCommandLineW();
    // Written beside and then renamed, so that the marker, once there, is whole.
    const std::wstring part = folder + L"relaunched.txt.part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const bool ok = WriteFile(file, text.data(), size, &written, nullptr) && written == size;
    CloseHandle(file);
    if (!ok) return 1;
    return MoveFileExW(part.c_str(), (folder + L"relaunched.txt").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
