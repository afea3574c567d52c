/*
 * Thin wrappers over POSIX file and environment calls; failure shows in the return value, except
 * that flushing a folder is best effort and reports nothing.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/file_io.h"

namespace tn {

std::FILE* openFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool pathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool makeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool replaceFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    return true;
}

// Syncs only what the kernel already holds, so bytes still in the stream's own buffer need an
// fflush first.
bool flushToDisk(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

void flushFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "a/b.bin" gives "a", "/b.bin" gives "/", and "b.bin" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool getEnvironment(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    // An unset variable leaves value untouched; one set to nothing still counts as found.
    if (!v) return false;
    value = v;
    return true;
}

std::string executablePath() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    // readlink adds no terminator, so the length must come from n.
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace tn
