// A zip sink that keeps nothing but the names and sizes it was given: fast
// extraction for the fuzz harness and for tests of the reader's limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/install/zip_reader.h"

namespace tn::test {

class MemorySink : public ZipSink {
public:
    struct Written {
        std::string name;
        uint64_t size;
        bool folder;
    };
    std::vector<Written> written;
    uint64_t total = 0;

    bool start(std::string&) override {
        written.clear();
        total = 0;
        return true;
    }
    bool folder(const std::string& name, std::string&) override {
        written.push_back({name, 0, true});
        return true;
    }
    bool file(const std::string& name, const uint8_t* data, uint64_t size, std::string&) override {
        if (size > 0) {
            volatile uint8_t edge = data[0] ^ data[size - 1];  // the bytes are readable
            (void)edge;
        }
        written.push_back({name, size, false});
        total += size;
        return true;
    }
};

}  // namespace tn::test
