// Opening the WinHTTP session, also on Windows 7 and 8.0: they refuse the
// automatic proxy type and leave TLS 1.2 off unless asked for it.
#pragma once

#include <windows.h>
#include <winhttp.h>

#include <string>

namespace tn {

// The two calls the session set-up makes, so that a test can stand in for
// an older system.
struct WinHttpSessionCalls {
    HINTERNET(WINAPI* open)(LPCWSTR, DWORD, LPCWSTR, LPCWSTR, DWORD) = WinHttpOpen;
    BOOL(WINAPI* setOption)(HINTERNET, DWORD, LPVOID, DWORD) = WinHttpSetOption;
};

// The automatic proxy type, or the default one when the system refuses it;
// then TLS 1.2 and 1.3 enabled, or TLS 1.2 alone where 1.3 is unknown. Null
// (with the system's error code) when no session could be opened.
HINTERNET openWinHttpSession(const std::wstring& agent, const WinHttpSessionCalls& calls = {});

}  // namespace tn
