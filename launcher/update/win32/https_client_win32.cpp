// fetchUrl over WinHTTP: automatic proxy (or the default one where that is
// refused), TLS 1.2 and later, fixed time-outs, TLS with the
// system's certificate checks when the address says https.
#include <windows.h>
#include <winhttp.h>

#include <cwchar>
#include <vector>

#include "launcher/update/https_client.h"
#include "launcher/update/update_settings.h"
#include "launcher/update/win32/winhttp_session_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

// Closes every handle it holds, whichever way fetchUrl returns.
struct Handles {
    // Each handle stays null until its step succeeds, so an early return closes just what was
    // opened. The request is closed before its connection, and the connection before the session
    // it came from.
    HINTERNET session = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
    ~Handles() {
        if (request) WinHttpCloseHandle(request);
        if (connection) WinHttpCloseHandle(connection);
        if (session) WinHttpCloseHandle(session);
    }
};

// Must run directly after the failed call, before another system call can replace the thread's
// last error. In fetchUrl the text is built before the handles are closed, because the return
// expression is evaluated ahead of the destructors.
bool systemFailure(std::string& error) {
    error = networkErrorText(GetLastError());
    return false;
}

}  // namespace

// Runs one blocking GET and hands the body to sink piece by piece, so the whole answer is never
// held in memory. The sink may already have received data when false is returned, so a caller must
// not treat delivered bytes as a complete body.
bool fetchUrl(const std::string& url, const char* extraHeaders, ChunkSink sink, void* context, uint64_t* totalSize,
              std::string& error) {
    error.clear();
    if (totalSize) *totalSize = 0;

    std::wstring wideUrl = widen(url);
    wchar_t host[256];
    wchar_t path[2048];
    URL_COMPONENTS parts;
    ZeroMemory(&parts, sizeof parts);
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    // On input these lengths are the buffer sizes in characters; on return they hold the lengths
    // found, which the strings below are built from. A host or path that does not fit makes the
    // call fail and is reported as malformed.
    parts.dwHostNameLength = 256;
    parts.lpszUrlPath = path;  // without an extra-info buffer the query stays on the path
    parts.dwUrlPathLength = 2048;
    if (wideUrl.empty() || !WinHttpCrackUrl(wideUrl.c_str(), static_cast<DWORD>(wideUrl.size()), 0, &parts)) {
        error = kMalformedUrlText;
        return false;
    }
    if (parts.nScheme != INTERNET_SCHEME_HTTPS && parts.nScheme != INTERNET_SCHEME_HTTP) {
        error = kMalformedUrlText;
        return false;
    }
    bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    std::wstring wideHost(host, parts.dwHostNameLength);
    std::wstring widePath(path, parts.dwUrlPathLength);
    if (widePath.empty()) widePath = L"/";

    Handles h;
    std::wstring agent = widen(update::kUserAgent);
    h.session = openWinHttpSession(agent);
    if (!h.session) return systemFailure(error);
    // In milliseconds: name lookup, connect, send and receive. They limit single operations, not
    // the whole transfer, so a long download may take more than 30 seconds while data keeps
    // arriving.
    if (!WinHttpSetTimeouts(h.session, 15000, 15000, 30000, 30000)) return systemFailure(error);

    h.connection = WinHttpConnect(h.session, wideHost.c_str(), parts.nPort, 0);
    if (!h.connection) return systemFailure(error);
    h.request = WinHttpOpenRequest(h.connection, L"GET", widePath.c_str(), nullptr, WINHTTP_NO_REFERER,
                                   WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0);
    if (!h.request) return systemFailure(error);

    if (extraHeaders && *extraHeaders) {
        std::wstring headers = widen(extraHeaders);
        // A length of -1 tells WinHTTP to measure the null-terminated text itself.
        if (!WinHttpAddRequestHeaders(h.request, headers.c_str(), static_cast<DWORD>(-1L), WINHTTP_ADDREQ_FLAG_ADD)) {
            error = "could not set request headers";
            return false;
        }
    }

    if (!WinHttpSendRequest(h.request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
        return systemFailure(error);
    if (!WinHttpReceiveResponse(h.request, nullptr)) return systemFailure(error);

    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(h.request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return systemFailure(error);
    // WinHTTP follows ordinary redirects by itself, so this is normally the status of the final
    // answer. The check comes before the read loop, which keeps the body of an error page away
    // from the sink.
    if (status < 200 || status > 299) {
        error = httpStatusText(status);
        return false;
    }

    if (totalSize) {
        wchar_t text[32];
        DWORD bytes = sizeof text;
        // A missing length is no error: *totalSize then keeps the 0 set at the start.
        if (WinHttpQueryHeaders(h.request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &bytes,
                                WINHTTP_NO_HEADER_INDEX)) {
            uint64_t total = 0;
            for (DWORD i = 0; i < bytes / sizeof(wchar_t) && text[i] >= L'0' && text[i] <= L'9'; ++i) {
                if (total > (UINT64_MAX - 9) / 10) break;  // absurd length: keep what fits
                total = total * 10 + static_cast<uint64_t>(text[i] - L'0');
            }
            *totalSize = total;
        }
    }

    std::vector<uint8_t> chunk(65536);
    for (;;) {
        DWORD got = 0;
        if (!WinHttpReadData(h.request, chunk.data(), static_cast<DWORD>(chunk.size()), &got))
            return systemFailure(error);
        // A successful read of zero bytes marks the end of the body.
        if (got == 0) return true;
        if (sink && !sink(chunk.data(), got, context)) {
            error = kTransferStoppedText;
            return false;
        }
    }
}

}  // namespace tn
