#include "launcher/update/win32/winhttp_session_win32.h"

namespace tn {

HINTERNET openWinHttpSession(const std::wstring& agent, const WinHttpSessionCalls& calls) {
    HINTERNET session = calls.open(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0);
    // Fix: Windows 7 and 8.0 know no automatic proxy type; the default type (system settings) works there.
    if (!session)
        session = calls.open(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session) return nullptr;
    // Fix: the release host needs TLS 1.2, off by default on Windows 7 and 8.0; where 1.3's flag is refused, 1.2 alone.
    DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    if (!calls.setOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
        protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
        calls.setOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
    }
    return session;
}

}  // namespace tn
