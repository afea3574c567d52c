#include "launcher/update/win32/winhttp_session_win32.h"

namespace tn {

HINTERNET openWinHttpSession(const std::wstring& agent, const WinHttpSessionCalls& calls) {
    HINTERNET session = calls.open(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0);
    // Deliberate: Windows 7 and 8.0 (which the manifest declares) know no
    // automatic proxy type; the default type (the system's proxy settings)
    // still works there.
    if (!session)
        session = calls.open(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session) return nullptr;
    // Deliberate: TLS 1.2 is off by default on Windows 7 and 8.0, and the
    // release host accepts nothing older; systems without TLS 1.3 refuse its
    // flag, so TLS 1.2 alone is asked for then.
    DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    if (!calls.setOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
        protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
        calls.setOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
    }
    return session;
}

}  // namespace tn
