// The WinHTTP session on older systems: the automatic proxy type refused
// (Windows 7 and 8.0) falls back to the default one, and TLS 1.2 is asked
// for, with 1.3 where the system knows it.
#include <gtest/gtest.h>

#include <vector>

#include "launcher/update/win32/winhttp_session_win32.h"

namespace {

// What the fake system refuses, and what it was asked for, in order. The test fills it by
// position, so the order of the fields matters.
struct Calls {
    bool refuseAutomatic = false;
    bool refuseTls13 = false;
    std::vector<DWORD> accessTypes;
    std::vector<DWORD> protocols;
};
// Global because the fakes are plain functions that can carry no state of their own.
Calls calls;
// Only compared, never used as a real handle.
HINTERNET fakeSession = reinterpret_cast<HINTERNET>(0x1234);

HINTERNET WINAPI fakeOpen(LPCWSTR, DWORD accessType, LPCWSTR, LPCWSTR, DWORD) {
    // Recorded before the refusal, so a failed attempt shows up in the expected list too.
    calls.accessTypes.push_back(accessType);
    if (calls.refuseAutomatic && accessType == WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return fakeSession;
}

BOOL WINAPI fakeSetOption(HINTERNET, DWORD option, LPVOID value, DWORD) {
    if (option != WINHTTP_OPTION_SECURE_PROTOCOLS) return TRUE;
    const DWORD flags = *static_cast<DWORD*>(value);
    calls.protocols.push_back(flags);
    // The whole request fails if it contains TLS 1.3, even with 1.2 beside it. The Windows 8.1 row
    // therefore expects two requests: both versions together, then 1.2 alone.
    if (calls.refuseTls13 && (flags & WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

TEST(WinHttpSession, FallsBackOnOlderSystems) {
    constexpr DWORD automatic = WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, fallback = WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
    constexpr DWORD tls12 = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2, tls13 = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    const struct {
        const char* system;
        bool refuseAutomatic, refuseTls13;
        std::vector<DWORD> accessTypes, protocols;
    } cases[] = {
        {"Windows 10 and later", false, false, {automatic}, {tls12 | tls13}},
        {"Windows 8.1", false, true, {automatic}, {tls12 | tls13, tls12}},
        {"Windows 7 and 8.0", true, true, {automatic, fallback}, {tls12 | tls13, tls12}},
    };
    tn::WinHttpSessionCalls fake;
    fake.open = fakeOpen;
    fake.setOption = fakeSetOption;
    for (const auto& c : cases) {
        // Starts each case with empty records; otherwise the calls of the previous row would be
        // counted as well.
        calls = Calls{c.refuseAutomatic, c.refuseTls13, {}, {}};
        EXPECT_EQ(tn::openWinHttpSession(L"agent", fake), fakeSession) << c.system;
        EXPECT_EQ(calls.accessTypes, c.accessTypes) << c.system;
        EXPECT_EQ(calls.protocols, c.protocols) << c.system;
    }
}

// Uses the real WinHTTP functions in place of the fakes; it only opens and closes a session and
// sends no request.
TEST(WinHttpSession, OpensWithTheSystemsWinHttp) {
    HINTERNET session = tn::openWinHttpSession(L"agent");
    ASSERT_NE(session, nullptr) << GetLastError();
    WinHttpCloseHandle(session);
}

}  // namespace
