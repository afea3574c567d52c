// Starting a program of the build as a separate process, the way the
// launcher does, and waiting for it to end.
#pragma once

#include <windows.h>

#include <string>

namespace tn::test {

// commandLine holds the program (quoted) and its arguments; folder empty
// means this process's current folder. Returns the exit code, or -1 when the
// program could not be started or was still running after a minute.
DWORD runAndWait(const std::wstring& program, std::wstring commandLine, const std::wstring& folder = L"");

}  // namespace tn::test
