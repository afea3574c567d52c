/*
 * Appends an exception to a log file with its symbolised stack, skipping stacks already seen in
 * this process. report builds the key, checks and stores it, then writes the entry;
 * reportJavaException sends everything through one static log, so the list of seen stacks is
 * shared.
 */
#include "runtime/exception_log.h"

#include <cinttypes>
#include <cstdio>

#include "runtime/file_io.h"

namespace tn {

std::string ExceptionLog::stackKey(const JavaException& e) {
    std::string key;
    int32_t n = e.frameCount < 4 ? e.frameCount : 4;
    for (int32_t i = 0; i < n; ++i) {
        key += std::to_string(reinterpret_cast<uintptr_t>(e.frames[i]));
        key += ',';
    }
    return key;
}

bool ExceptionLog::report(const char* label, const JavaException& e) {
    std::string key = stackKey(e);
    if (key.empty() || seen_.find(key) != std::string::npos || seen_.size() > 4000) return false;
    // Stored before the file is opened, so a stack whose entry could not be written is not tried
    // again.
    seen_ += key;
    seen_ += ';';

    std::FILE* f = openFile(path_, "ab");
    if (!f) return false;
    std::fprintf(f, "%s: %s\n", label, e.name ? e.name : "");
    // Symbols are initialised at the first written entry, so a run without exceptions never pays
    // for it.
    if (!symbolsReady_) {
        if (init_) init_();
        symbolsReady_ = true;
    }
    int32_t n = e.frameCount < 10 ? e.frameCount : 10;
    for (int32_t i = 0; i < n; ++i) {
        SymbolInfo s;
        if (!lookup_ || !lookup_(e.frames[i], s)) continue;
        std::fprintf(f, "   %s  %s:%lu\n", s.name.c_str(), s.file.empty() ? "?" : s.file.c_str(),
                     static_cast<unsigned long>(s.line));
    }
    std::fclose(f);
    return true;
}

void reportJavaException(const char* label, const JavaException& e) {
    static ExceptionLog log("exceptions.log", lookupSymbol, [] { initSymbols(false); });
    log.report(label, e);
}

}  // namespace tn
