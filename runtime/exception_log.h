// exceptions.log: a JavaException that escaped the game's update or paint,
// written once per distinct call path with its symbolised stack.
#pragma once

#include <string>

#include "runtime/java_types.h"
#include "runtime/symbols.h"

namespace tn {

class ExceptionLog {
public:
    using Lookup = bool (*)(const void* address, SymbolInfo& out);

    ExceptionLog(std::string path, Lookup lookup, void (*init)() = nullptr)
        : path_(std::move(path)), lookup_(lookup), init_(init) {}

    // Writes "label: name" and one line per named frame, unless the first
    // four return addresses were logged before or the list of seen stacks
    // has passed 4000 characters. True when an entry was written.
    bool report(const char* label, const JavaException& e);

    // The stack key: the first min(4, count) addresses, each in unsigned
    // decimal followed by ",".
    static std::string stackKey(const JavaException& e);
    const std::string& seenStacks() const { return seen_; }

private:
    std::string path_;
    Lookup lookup_;
    void (*init_)();
    bool symbolsReady_ = false;
    std::string seen_;
};

// The process's exceptions.log in the current folder, with the platform's symbols.
void reportJavaException(const char* label, const JavaException& e);

// A call from the host into game code under the frame step's rule: a
// JavaException is reported under the label and the program goes on. False
// when the call threw.
template <class Call>
bool reportAndSurvive(const char* label, Call&& call) {
    try {
        call();
        return true;
    } catch (const JavaException& e) {
        reportJavaException(label, e);
        return false;
    }
}

}  // namespace tn
