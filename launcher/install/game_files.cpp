/*
 * Decides whether a folder holds the game's packs, and unpacks a jar into such a folder. An
 * install checks the jar, creates the folder, leaves the unpacking to extractArchive and finally
 * asks dataReady, so an archive that unpacks well but lacks a pack still fails. Failed file
 * queries give false, and the install also puts the reason in error.
 */
#include "launcher/install/game_files.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "launcher/install/utf8_path.h"
#include "launcher/install/zip_reader.h"

namespace fs = std::filesystem;

namespace tn {

namespace {

bool isRegularFile(const fs::path& p) {
    // The error_code form reports a missing file without throwing. Links are followed, so a link
    // to a regular file counts.
    std::error_code ec;
    return fs::is_regular_file(fs::status(p, ec)) && !ec;
}

}  // namespace

bool dataReady(const std::string& folder) {
    if (folder.empty()) return false;
    try {
        fs::path dir = fsPath(folder);
        std::error_code ec;
        if (!fs::is_directory(fs::status(dir, ec)) || ec) return false;
        for (const char* pack : {"RP1", "RP2", "RP3"})
            if (!isRegularFile(dir / pack)) return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool installGameFiles(const std::string& jarPath, const std::string& dataFolder, std::string& error) {
    error.clear();
    try {
        if (!isRegularFile(fsPath(jarPath))) {
            error = jarPath + " is not a file";
            return false;
        }
        std::error_code ec;
        // Returns false for a folder that already exists, so only ec tells a failure.
        fs::create_directories(fsPath(dataFolder), ec);
        if (ec) {
            error = "could not create " + dataFolder + ": " + ec.message();
            return false;
        }
    } catch (const std::exception&) {
        error = jarPath + " is not a file";
        return false;
    }
    std::string reader;
    if (!extractArchive(jarPath, dataFolder, reader)) {
        error = "could not unpack " + jarPath + ": " + reader;
        return false;
    }
    if (!dataReady(dataFolder)) {
        error = "that .jar isn't Plover: Tinhollow -- RP1/RP2/RP3 are missing after unpacking";
        return false;
    }
    return true;
}

}  // namespace tn
