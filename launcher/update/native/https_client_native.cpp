// Linux builds have no HTTP client: the updater's native tests hand their
// own fetch function to the code under test.
#include "launcher/update/https_client.h"

namespace tn {

bool fetchUrl(const std::string& url, const char* extraHeaders, ChunkSink sink, void* context, uint64_t* totalSize,
              std::string& error) {
    if (totalSize) *totalSize = 0;
    error = "could not connect";
    return false;
}

}  // namespace tn
