// The system's file-open dialog, asked for a jar.
#include <windows.h>
#include <shobjidl.h>

#include <string>

#include "launcher/app/launcher_look.h"
#include "launcher/app/win32/launcher_app_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

// The path is cleared first and filled only by a completed choice, so the final test covers
// cancelling and failures alike. COM must already be initialised on the calling thread.
bool chooseJarFile(HWND owner, std::string& path) {
    path.clear();
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return false;
    DWORD options = 0;
    // Adds to the dialog's default options: only items with a file-system path can be chosen, and
    // the working directory stays as it was.
    if (SUCCEEDED(dialog->GetOptions(&options))) dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    // These strings are kept in variables because the filters hold bare pointers into them.
    const std::wstring title = widen(texts::kDialogTitle);
    const std::wstring jarName = widen(texts::kJarFilterName), jarPattern = widen(texts::kJarFilterPattern);
    const std::wstring allName = widen(texts::kAllFilterName), allPattern = widen(texts::kAllFilterPattern);
    const COMDLG_FILTERSPEC filters[] = {{jarName.c_str(), jarPattern.c_str()}, {allName.c_str(), allPattern.c_str()}};
    dialog->SetTitle(title.c_str());
    dialog->SetFileTypes(2, filters);
    if (SUCCEEDED(dialog->Show(owner))) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->GetResult(&item)) && item) {
            PWSTR chosen = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) && chosen) {
                path = narrow(chosen);
                // The returned name is ours to free, once narrow has converted it.
                CoTaskMemFree(chosen);
            }
            item->Release();
        }
    }
    dialog->Release();
    return !path.empty();
}

}  // namespace tn
