/*
 * Gives tests scratch folders, a scoped change of the working folder, and whole-file reads and
 * writes. Paths travel as UTF-8 strings and become filesystem paths at each call that touches the
 * disk. Clean-up runs in destructors through error codes, so a folder that can't be removed
 * doesn't end the test run.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tn::test {

namespace {
std::atomic<int> counter{0};
}

fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8Of(const fs::path& p) {
    std::u8string s = p.generic_u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

TempDir::TempDir() {
    const char* base = std::getenv("TN_TEST_TMP");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path() / "tn-tests";
    fs::path p;
    // std::rand is not seeded here, so two test processes can propose the same name.
    // create_directory then returns false with no error, and the loop goes on to the next counter
    // value.
    for (;;) {
        p = root / ("t" + std::to_string(std::rand()) + "-" + std::to_string(counter++));
        std::error_code ec;
        fs::create_directories(root, ec);
        if (fs::create_directory(p, ec)) break;
        if (ec) throw std::runtime_error("cannot create test folder " + p.string());
    }
    path_ = utf8Of(p);
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken permissions away from the folder, which would stop remove_all from
    // emptying it.
    fs::permissions(pathOf(path_), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(pathOf(path_), ec);
}

CurrentFolder::CurrentFolder(const std::string& utf8) : previous_(fs::current_path()) {
    fs::current_path(pathOf(utf8));
}

CurrentFolder::~CurrentFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream f(pathOf(path), std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string readBytes(const std::string& path) {
    std::ifstream f(pathOf(path), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace tn::test
