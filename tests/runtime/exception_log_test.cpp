/*
 * Reports hand-made exceptions to an ExceptionLog and checks the text file it writes and its list
 * of seen stacks. The frame addresses are plain numbers, and a fake lookup names them, so the
 * expected text does not depend on the build. A stack's key is its first four addresses, and
 * report returns true when it writes an entry.
 */
#include "runtime/exception_log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tn {
namespace {

JavaException exceptionWith(std::initializer_list<uintptr_t> addresses, const char* name = "ArrayIndexOutOfBounds") {
    JavaException e;
    e.name = name;
    for (uintptr_t a : addresses) e.frames[e.frameCount++] = reinterpret_cast<void*>(a);
    return e;
}

// Names addresses below 1000; line information only for even ones.
bool fakeLookup(const void* address, SymbolInfo& out) {
    auto a = reinterpret_cast<uintptr_t>(address);
    // A false result drops the frame from the entry, as happens to 5000 below. An odd address is
    // named but has no file, which prints as "?:0".
    if (a >= 1000) return false;
    out.name = "fn" + std::to_string(a);
    out.file = a % 2 == 0 ? "game/enemies.cpp" : "";
    out.line = a % 2 == 0 ? static_cast<uint32_t>(a) : 0;
    return true;
}

// Static storage lets the lambda below count without a capture.
int initCalls = 0;

TEST(ExceptionLog, OneEntryPerCallPathWithNamedFrames) {
    test::TempDir dir;
    std::string path = dir.file("exceptions.log");
    initCalls = 0;
    ExceptionLog log(path, fakeLookup, [] { ++initCalls; });

    JavaException e = exceptionWith({10, 11, 5000, 12, 13});
    for (int frame = 0; frame < 50; ++frame) log.report("render", e);
    // Same first four addresses, different deeper down: the same path.
    log.report("render", exceptionWith({10, 11, 5000, 12, 99}));
    EXPECT_EQ(test::readBytes(path),
              "render: ArrayIndexOutOfBounds\n"
              "   fn10  game/enemies.cpp:10\n"
              "   fn11  ?:0\n"
              "   fn12  game/enemies.cpp:12\n"
              "   fn13  ?:0\n");
    // The unnamed 5000 still counts towards the key's four addresses; the fifth address does not.
    EXPECT_EQ(log.seenStacks(), "10,11,5000,12,;");

    log.report("update", exceptionWith({20}, "EOF"));
    EXPECT_NE(test::readBytes(path).find("update: EOF\n   fn20  game/enemies.cpp:20\n"), std::string::npos);
    EXPECT_EQ(initCalls, 1);  // the symbol engine starts once

    // An exception without captured frames has no key and is never logged.
    EXPECT_FALSE(log.report("update", exceptionWith({})));
}

TEST(ExceptionLog, StopsOnceTheSeenListPasses4000Characters) {
    test::TempDir dir;
    ExceptionLog log(dir.file("exceptions.log"), fakeLookup);
    int written = 0;
    // Each key takes 20 characters: 12 digits and a comma, "2,3,4," and the semicolon. After 200
    // stacks the list holds 4000, which is not yet past the limit; the 201st brings it to 4020 and
    // logging stops.
    for (uintptr_t i = 0; i < 1000; ++i) {
        if (log.report("update", exceptionWith({100000000000 + i, 2, 3, 4}))) ++written;
    }
    EXPECT_GT(log.seenStacks().size(), 4000u);
    EXPECT_LT(log.seenStacks().size(), 4000u + 40u);
    EXPECT_LT(written, 1000);
    // This stack is new, so it is refused because of the limit and not as a repeat.
    EXPECT_FALSE(log.report("update", exceptionWith({7, 7, 7})));
}

TEST(ExceptionLog, AnUnopenableLogStillCountsTheStackAsSeen) {
    test::TempDir dir;
    ExceptionLog log(dir.file("no-folder/exceptions.log"), fakeLookup);
    EXPECT_FALSE(log.report("render", exceptionWith({1, 2})));
    // The key is kept although nothing was written, so a failing log is not retried for the same
    // stack.
    EXPECT_EQ(log.seenStacks(), "1,2,;");
}

}  // namespace
}  // namespace tn
