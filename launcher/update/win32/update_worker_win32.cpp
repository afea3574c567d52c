/*
 * Runs the release check and the update on detached threads, so that the window stays responsive,
 * and starts the launcher again afterwards. Results travel as heap records whose pointers are
 * posted to the window. Posting hands over ownership, so a worker must not touch a record after
 * that.
 */
#include "launcher/update/win32/update_worker_win32.h"

#include <new>
#include <thread>

#include "launcher/update/update_settings.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

// The window's WM_APP_CHECK_DONE, WM_APP_PROGRESS and WM_APP_UPDATE_DONE.
constexpr UINT kCheckDone = WM_APP + 1;
constexpr UINT kProgress = WM_APP + 2;
constexpr UINT kUpdateDone = WM_APP + 3;

template <typename Record>
void postRecord(HWND window, UINT message, Record* record) {
    // The post fails when, for instance, the window is already gone; nobody else would then free
    // the record.
    if (!PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(record))) delete record;
}

}  // namespace

void startReleaseCheck(HWND window, const std::string& testOrigin) {
    try {
        std::thread([window, testOrigin] {
            CheckResult* result = nullptr;
            try {
                result = new CheckResult(runReleaseCheck(testOrigin));
            } catch (...) {
                return;  // out of memory: no answer, the launcher just shows no notice
            }
            postRecord(window, kCheckDone, result);
        }).detach();
    } catch (...) {
        // No thread, no check: the state simply stays Checking and no notice appears.
    }
}

bool startUpdateWorker(HWND window, const std::string& exeFolder, const ReleaseInfo& release,
                       const std::string& currentVersion) {
    try {
        // Everything is captured by value because the detached thread can outlive the caller's
        // strings and release record.
        std::thread([window, exeFolder, release, currentVersion] {
            ProgressTarget progress = [window](const ProgressRecord& r) {
                // The record is copied since the window reads it later, on its own thread, when
                // the original may have changed or gone.
                postRecord(window, kProgress, new ProgressRecord(r));
            };
            // runUpdate turns every failure into its result; the window must hear of the end in any case.
            UpdateResult* result = nullptr;
            try {
                result =
                    new UpdateResult(runUpdate(exeFolder, release, progress, systemUpdateEnvironment(currentVersion)));
            } catch (...) {
                // A plain new that threw here would let an exception leave the thread function,
                // which ends the whole process.
                result = new (std::nothrow) UpdateResult{false, "the update stopped unexpectedly", release.tag};
            }
            if (result) postRecord(window, kUpdateDone, result);
        }).detach();
        // True only says that the thread started; the outcome of the update arrives with
        // kUpdateDone.
        return true;
    } catch (...) {
        return false;
    }
}

bool relaunchLauncher(const std::string& exeFolder) {
    std::wstring folder = widen(exeFolder);
    std::wstring program = folder;
    if (!program.empty() && program.back() != L'\\' && program.back() != L'/') program += L'\\';
    program += widen(update::kLauncherProgram);
    DWORD attributes = GetFileAttributesW(program.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so a missing file is tested for by itself before
    // the flags are looked at.
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return false;
    // The quotes keep a path with spaces together, as CreateProcessW takes the program from the
    // command line here. It may also write into that buffer, hence the modifiable string.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return false;
    // Closing these handles does not end the new process; it merely gives up our references to it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace tn
