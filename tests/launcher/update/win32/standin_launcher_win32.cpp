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
    HANDLE file = CreateFileW((folder + L"relaunched.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
    return 0;
}
