/*
 * Turns HTTP status codes and the client's error codes into one-line texts without keeping any
 * state.
 */
#include "launcher/update/https_client.h"

#include "launcher/update/update_settings.h"

namespace tn {

std::string httpStatusText(unsigned long status) {
    if (status == 404) return kHttpNotFoundText;
    if (status == 403) return kRateLimitText;
    return "server returned HTTP " + std::to_string(status);
}

std::string networkErrorText(unsigned long code) {
    switch (code) {
        case 12002:
            return "timed out";
        case 12007:
            return std::string("could not resolve ") + update::kApiHost;
        case 12029:
            return "could not connect";
        case 12030:
            return "the connection was lost";
        case 12175:
            return "the secure connection failed";
        // Codes without a text of their own keep their number, so 12345 gives "network error
        // 12345".
        default:
            return "network error " + std::to_string(code);
    }
}

}  // namespace tn
