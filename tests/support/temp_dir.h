// A fresh, empty folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace tn::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes a folder the current one for a scope (where exceptions.log is written).
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& utf8);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// UTF-8 text <-> std::filesystem paths, the same on Linux and Windows.
std::filesystem::path pathOf(const std::string& utf8);
std::string utf8Of(const std::filesystem::path& p);

// Writes bytes to a file (test set-up; aborts the test on failure).
void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

}  // namespace tn::test
