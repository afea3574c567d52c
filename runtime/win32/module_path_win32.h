// The running program's path, however long (executablePath uses it); the
// system call is a parameter so that a test can stand in for a deep folder.
#pragma once

#include <windows.h>

#include <string>

namespace tn {

using ModuleFileNameFunction = DWORD(WINAPI*)(HMODULE, LPWSTR, DWORD);

std::string modulePath(ModuleFileNameFunction moduleFileName);

}  // namespace tn
