// A stand-in for fetchUrl: answers from a table of addresses the way the
// real client does (status texts, Content-Length, 64 KiB chunks, the sink's stop).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "launcher/update/https_client.h"

namespace tn::test {

struct FakeResource {
    unsigned long status = 200;
    std::string body;
    bool sendLength = true;
};

class FakeFetch {
public:
    std::map<std::string, FakeResource> resources;
    std::vector<std::string> requests;  // every address asked for, in order
    std::vector<std::string> headers;   // the extra header lines of each request ("" for none)

    FetchFunction function() {
        return [this](const std::string& url, const char* extra, ChunkSink sink, void* context, uint64_t* total,
                      std::string& error) { return fetch(url, extra, sink, context, total, error); };
    }

    bool fetch(const std::string& url, const char* extra, ChunkSink sink, void* context, uint64_t* total,
               std::string& error) {
        requests.push_back(url);
        headers.push_back(extra ? extra : "");
        if (total) *total = 0;
        auto it = resources.find(url);
        if (it == resources.end()) {
            error = httpStatusText(404);
            return false;
        }
        const FakeResource& r = it->second;
        if (r.status < 200 || r.status > 299) {
            error = httpStatusText(r.status);
            return false;
        }
        if (total && r.sendLength) *total = r.body.size();
        for (size_t at = 0; at < r.body.size(); at += 65536) {
            size_t n = std::min<size_t>(65536, r.body.size() - at);
            if (sink && !sink(reinterpret_cast<const uint8_t*>(r.body.data() + at), n, context)) {
                error = kTransferStoppedText;
                return false;
            }
        }
        return true;
    }
};

}  // namespace tn::test
