// Saves survive a power cut: the temporary file's bytes are flushed to the
// disk before it replaces the record, and the folder after. fsync and rename
// are stood in for in this program (its own definitions win over the C
// library's), so the test sees the order of the calls.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/java_types.h"
#include "runtime/record_store.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

std::string pathOfDescriptor(int fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

extern "C" int fsync(int fd) {
    calls().push_back("fsync " + fileName(pathOfDescriptor(fd)));
    using Real = int (*)(int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    calls().push_back("rename " + fileName(from) + " " + fileName(to));
    using Real = int (*)(const char*, const char*);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace tn {
namespace {

TEST(DurableWrite, RecordBytesReachTheDiskBeforeTheyReplaceTheRecord) {
    test::TempDir tmp;
    const std::string folderName = fileName(tmp.path());
    setSavesFolder(tmp.path());
    Arr<int8_t> bytes(3);
    for (int8_t i = 0; i < 3; ++i) bytes.raw()[i] = i;
    calls().clear();
    ASSERT_TRUE(writeRecord(4, bytes));
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"fsync rec4.bin.tmp", "rename rec4.bin.tmp rec4.bin", "fsync " + folderName}));
}

TEST(DurableWrite, EveryAtomicWriteIsFlushed) {
    test::TempDir tmp;
    calls().clear();
    ASSERT_TRUE(writeFileAtomically(tmp.file("display.cfg"), "1 0 25 1 0\n", 11));
    EXPECT_EQ(calls(), (std::vector<std::string>{"fsync display.cfg.tmp", "rename display.cfg.tmp display.cfg",
                                                 "fsync " + fileName(tmp.path())}));
}

}  // namespace
}  // namespace tn
