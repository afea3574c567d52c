/*
 * Replaces an installation's files with those of a downloaded release, going back to the old ones
 * when a step of the replacement fails. stagedInstall drives it: fetch archive and signature,
 * verify, list, unpack to a staging folder, compare versions, and only then touch installed files.
 * Network, archive reading and file moves go through UpdateEnvironment, and failures come back as
 * false with a text in error. Predecessors stay beside the new files as ".old" and are recorded in
 * an InstallList on disk. cleanupOldFiles, meant for the next start, reads that list to delete
 * them.
 */
#include "launcher/update/staged_install.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "launcher/install/ascii.h"
#include "launcher/install/utf8_path.h"
#include "launcher/update/file_moves.h"
#include "launcher/update/install_list.h"
#include "launcher/update/release_signature.h"
#include "launcher/update/update_settings.h"
#include "launcher/update/version.h"
#include "runtime/file_io.h"

namespace fs = std::filesystem;

namespace tn {

namespace {

const char* const kEllipsis = "\xE2\x80\xA6";
const char* const kSignatureMismatchText =
    "the download's signature does not match \xE2\x80\x94 the update was not installed";
const char* const kVersionMismatchText =
    "the download's version does not match the release \xE2\x80\x94 the update was not installed";
const char* const kNotRecordedText = "could not record the files to replace \xE2\x80\x94 the update was not installed";
// Also serves as a marker: stagedInstall compares the error text of the signature download with
// this constant, so both places must keep using the same one.
const char* const kTooLargeText = "the download is too large \xE2\x80\x94 the update was not installed";

// Goes through removeTreeWithoutLinks rather than the library's remove_all, so that a link inside
// the folder is removed itself and the files it points to stay.
void removeTree(const fs::path& folder) { removeTreeWithoutLinks(utf8Text(folder)); }

bool startsWithHttps(const std::string& url) {
    const char* scheme = "https://";
    if (url.size() < 8) return false;
    for (size_t i = 0; i < 8; ++i)
        if (asciiLower(url[i]) != scheme[i]) return false;
    return true;
}

// State shared between download and writeChunk, passed through fetch as its untyped context. The
// two flags keep the reason for a stop, which fetch itself cannot know.
struct DownloadSink {
    std::FILE* file = nullptr;
    bool writeFailed = false;
    bool tooLarge = false;
    uint64_t received = 0;
    uint64_t limit = 0;  // 0: no limit
    const uint64_t* total = nullptr;
    const DownloadProgress* progress = nullptr;
};

// Called by fetch for each piece received; returning false asks it to stop.
bool writeChunk(const uint8_t* bytes, size_t count, void* context) {
    auto* sink = static_cast<DownloadSink*>(context);
    // Tested before writing, so the file never grows past the limit. With a limit of 4096 and 4000
    // bytes received, a chunk of 96 still fits, while one of 97 is refused whole.
    if (sink->limit != 0 && sink->received + count > sink->limit) {
        sink->tooLarge = true;
        return false;
    }
    if (std::fwrite(bytes, 1, count, sink->file) != count) {
        sink->writeFailed = true;
        return false;
    }
    sink->received += count;
    // The second test is for an empty function: the signature download passes nullptr as its
    // progress, and calling that would throw.
    if (sink->progress && *sink->progress) (*sink->progress)(sink->received, *sink->total);
    return true;
}

// Fetches url into a new file at path and removes the file again on failure. The address is
// checked before the file is created, so a refused scheme leaves an existing file at path
// untouched.
bool download(const std::string& url, const std::string& path, uint64_t limit, const DownloadProgress& progress,
              std::string& error, const FetchFunction& fetch) {
    error.clear();
    if (!startsWithHttps(url)) {
        error = kMalformedUrlText;
        return false;
    }
    DownloadSink sink;
    sink.file = createUnshared(path);
    if (!sink.file) {
        error = "could not create " + path;
        return false;
    }
    uint64_t total = 0;
    // The sink gets the address, not the value, so that progress calls see what fetch stores in
    // total while it runs. Sink and total live on this stack: fetch must be finished with both
    // when it returns.
    sink.total = &total;
    sink.limit = limit;
    sink.progress = &progress;
    std::string fetchError;
    bool fetched = fetch(url, nullptr, writeChunk, &sink, &total, fetchError);
    // Closing writes out what is still buffered, so a full disk may show only here. It must also
    // come before the removal below, since Windows does not delete a file held open this way.
    if (std::fclose(sink.file) != 0) sink.writeFailed = true;
    if (fetched && !sink.writeFailed) return true;
    // The sink's own reasons go first: when writeChunk stopped the transfer, the text from fetch
    // would only describe the interruption.
    error = sink.writeFailed ? "could not write " + path : sink.tooLarge ? kTooLargeText : fetchError;
    std::error_code ec;
    fs::remove(fsPath(path), ec);
    return false;
}

// Makes archive names comparable: "Bin\Tinhollow_Port.exe" becomes "bin/tinhollow_port.exe".
std::string normalisedName(const std::string& name) {
    std::string out = name;
    for (char& c : out) c = c == '\\' ? '/' : asciiLower(c);
    return out;
}

void report(const ProgressTarget& progress, int32_t phase, const std::string& text, uint64_t received = 0,
            uint64_t total = 0) {
    if (!progress) return;
    ProgressRecord r;
    r.phase = phase;
    r.received = received;
    r.total = total;
    r.text = text;
    progress(r);
}

// One file to install: where it was unpacked, and its place in the installation.
struct InstallPair {
    fs::path staged;
    fs::path target;
};

// What the install step did to one target, so that it can be undone.
struct InstalledFile {
    fs::path target;
    bool movedAside = false;  // target + ".old" holds its predecessor
    bool installed = false;   // the new file is at target
};

// Puts back what the install step changed, newest first, as far as it can.
void rollBack(const std::vector<InstalledFile>& done, const UpdateEnvironment& env, InstallList& moved) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        std::string target = utf8Text(it->target);
        std::string old = target + ".old";
        std::error_code ec;
        if (it->movedAside) {
            if (env.moveAside(old, target)) moved.forget(it->target);
        } else if (it->installed) {
            fs::remove(it->target, ec);
        }
    }
    moved.save();
}

// Depth first, in the order the system lists each folder.
// Fix: links and junctions are neither entered nor installed, whatever the library takes them for.
bool collectStagedFiles(const fs::path& folder, const fs::path& stagingCanonical, const fs::path& root,
                        std::vector<InstallPair>& pairs) {
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::none, ec);
    if (ec) return false;
    for (const fs::directory_iterator end; it != end;) {
        const fs::path path = it->path();
        std::error_code entryEc;
        const fs::file_status st = it->symlink_status(entryEc);
        const bool link = entryEc || fs::is_symlink(st) || isLinkOrReparsePoint(utf8Text(path));
        if (!link && fs::is_directory(st)) {
            if (!collectStagedFiles(path, stagingCanonical, root, pairs)) return false;
        } else if (!link && fs::is_regular_file(st)) {
            // The path below staging is carried over to the installation: staged/bin/a.dll gives
            // bin/a.dll, hence root/bin/a.dll. A file that resolves outside staging starts with
            // ".." and is skipped, as is each one whose path could not be resolved.
            fs::path file = fs::weakly_canonical(path, entryEc);
            fs::path relative =
                entryEc || stagingCanonical.empty() ? fs::path() : file.lexically_relative(stagingCanonical);
            if (!relative.empty() && *relative.begin() != "..") pairs.push_back({path, root / relative});
        }
        it.increment(ec);
        if (ec) return false;
    }
    return true;
}

// Follows links, so a link whose target is gone counts as absent. A failed query counts as absent
// too, and such a target is not moved aside.
bool targetExists(const fs::path& target) {
    std::error_code ec;
    fs::file_status st = fs::status(target, ec);
    return !ec && st.type() != fs::file_type::not_found && st.type() != fs::file_type::none;
}

std::string trimmed(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t' || text[from] == '\r' || text[from] == '\n')) ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t' || text[to - 1] == '\r' || text[to - 1] == '\n'))
        --to;
    return text.substr(from, to - from);
}

// The package's own version text must be the release's and newer than ours.
bool signedVersionFits(const fs::path& staging, const std::string& releaseVersion, const std::string& current) {
    std::vector<uint8_t> bytes;
    const std::string file = utf8Text(staging / kPackageVersionFile);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(fsPath(file), ec)) || ec) return false;
    if (!readWholeFile(file, bytes, 256)) return false;
    // Lets the file end in a line break: "1.3.0\r\n" is compared as "1.3.0".
    const std::string version = trimmed(std::string(bytes.begin(), bytes.end()));
    return !version.empty() && version == releaseVersion && compareVersions(version, current) > 0;
}

}  // namespace

bool downloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress,
                    std::string& error, const FetchFunction& fetch) {
    // The 0 means no size limit; stagedInstall calls download itself to set one.
    return download(url, path, 0, progress, error, fetch);
}

bool downloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress,
                    std::string& error) {
    return download(url, path, 0, progress, error, fetchUrl);
}

bool looksLikeBuild(const std::vector<std::string>& entryNames) {
    bool launcher = false;
    bool game = false;
    for (const std::string& name : entryNames) {
        std::string n = normalisedName(name);
        if (n == "tinhollow.exe") launcher = true;
        if (n == "bin/tinhollow_port.exe") game = true;
    }
    return launcher && game;
}

// Kilobytes are cut, not rounded: 1048575 bytes give "1023 KB" and 1023 bytes "0 KB". Megabytes
// are rounded to one decimal, so 1572864 bytes give "1.5 MB".
std::string formatSize(uint64_t bytes) {
    if (bytes < 1048576) return std::to_string(bytes / 1024) + " KB";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1048576.0);
    return text;
}

bool stagedInstall(const std::string& exeFolder, const ReleaseInfo& release, const ProgressTarget& progress,
                   std::string& error) {
    return stagedInstall(exeFolder, release, progress, error, systemUpdateEnvironment());
}

bool stagedInstall(const std::string& exeFolder, const ReleaseInfo& release, const ProgressTarget& progress,
                   std::string& error, const UpdateEnvironment& env) {
    error.clear();
    const fs::path root = fsPath(exeFolder);
    const fs::path updateFolder = root / update::kUpdateFolderName;
    const fs::path staging = updateFolder / update::kStagingFolderName;
    // Leftovers of an earlier attempt must go first: every regular file found under staging is
    // later installed, so a stale one would be mixed into this release.
    removeTree(updateFolder);

    std::error_code ec;
    fs::create_directories(staging, ec);
    if (ec) {
        error = "could not create " + utf8Text(staging) + ": " + ec.message();
        return false;
    }
    // For failures before the first installed file changes, when dropping the update folder is
    // enough. The install loop uses rollBack instead.
    auto fail = [&](const std::string& message) {
        error = message;
        removeTree(updateFolder);
        return false;
    };

    // Fix: the download gets a fixed name; the asset's name comes from the network and is only shown.
    const std::string zipPath = utf8Text(updateFolder / update::kDownloadName);
    const std::string sigPath = zipPath + update::kSignatureSuffix;
    const std::string downloading = "Downloading " + release.tag + kEllipsis;
    report(progress, 0, downloading);
    DownloadProgress onChunk = [&](uint64_t received, uint64_t total) {
        report(progress, 0, downloading, received, total);
    };
    std::string message;
    // Fix: the download stops past what the zip reader would accept.
    if (!download(release.downloadUrl, zipPath, env.downloadLimit, onChunk, message, env.fetch)) return fail(message);

    // Fix: nothing downloaded is unpacked or run before its detached signature checks out.
    if (!download(release.downloadUrl + update::kSignatureSuffix, sigPath, 4096, nullptr, message, env.fetch)) {
        // fetch reports failure only as text, so a missing signature file is told apart from other
        // errors by comparing that text.
        if (message == kHttpNotFoundText)
            return fail("the release has no signature \xE2\x80\x94 the update was not installed");
        if (message == kTooLargeText) return fail(kSignatureMismatchText);  // far too long for one
        return fail(message);
    }
    report(progress, 1, "Checking the download" + std::string(kEllipsis));
    std::vector<uint8_t> signature;
    if (!readWholeFile(sigPath, signature)) return fail("could not read " + sigPath);
    switch (verifyFileSignature(zipPath, signature, env.publicKey, message)) {
        case SignatureCheck::Valid:
            break;
        case SignatureCheck::Unreadable:
            return fail(message);
        case SignatureCheck::Mismatch:
            return fail(kSignatureMismatchText);
    }

    std::vector<std::string> names;
    if (!env.listEntries(zipPath, names, message)) return fail(message);
    // Checked on the names alone, so an archive without both programs is refused before anything
    // is unpacked.
    if (!looksLikeBuild(names)) return fail("the downloaded archive does not look like a Tinhollow build");
    report(progress, 1, "Unpacking" + std::string(kEllipsis));
    if (!env.extract(zipPath, utf8Text(staging), message)) return fail(message);
    // Fix: the signature leaves out the tag, so the package names its version; an older build under a new tag fails.
    if (!signedVersionFits(staging, release.version, env.currentVersion)) return fail(kVersionMismatchText);
    report(progress, 2, "Installing" + std::string(kEllipsis));

    // Every regular file below the staging folder, in walk order. A folder
    // the walk cannot enter ends the update with a message.
    std::vector<InstallPair> pairs;
    std::error_code canonEc;
    const fs::path stagingCanonical = fs::weakly_canonical(staging, canonEc);
    // When staging itself could not be resolved, the empty path makes the walk collect nothing,
    // and the update ends at the test for no files.
    if (!collectStagedFiles(staging, canonEc ? fs::path() : stagingCanonical, root, pairs))
        return fail("could not read the unpacked update");
    if (pairs.empty()) return fail("the update contained no files");

    // Fix: all files to move aside are listed and written first, so after a crash only what we moved is deleted.
    InstallList moved(root);
    moved.load();
    std::vector<fs::path> toMove;
    // Decided for all targets before the first move; the loop below relies on this list and does
    // not look at the disk again.
    for (const InstallPair& pair : pairs)
        if (targetExists(pair.target)) toMove.push_back(pair.target);
    if (!toMove.empty() && !moved.recordAll(toMove)) return fail(kNotRecordedText);
    // What was listed but never moved aside leaves the list again on a stop.
    auto forgetUnmoved = [&](const std::vector<InstalledFile>& done) {
        for (const fs::path& target : toMove) {
            bool movedAside = false;
            for (const InstalledFile& d : done) movedAside = movedAside || (d.target == target && d.movedAside);
            if (!movedAside) moved.forget(target);
        }
    };
    std::vector<InstalledFile> done;
    for (const InstallPair& pair : pairs) {
        std::error_code ignored;
        fs::create_directories(pair.target.parent_path(), ignored);
        const std::string target = utf8Text(pair.target);
        const std::string old = target + ".old";
        InstalledFile entry{pair.target};
        // Windows lets the file of a running program be renamed but not overwritten, so the
        // launcher can replace itself this way. A leftover ".old" is cleared first to free the
        // name.
        if (std::find(toMove.begin(), toMove.end(), pair.target) != toMove.end()) {
            fs::remove(fsPath(old), ignored);
            if (!env.moveAside(target, old)) {
                error = "could not move " + target + " aside (is the game still running?)";
                // This target is not in done, because the failed move changed nothing; only the
                // earlier ones are put back.
                forgetUnmoved(done);
                // Fix: a failed install puts back what it already replaced instead of leaving a mix.
                rollBack(done, env, moved);
                return false;
            }
            entry.movedAside = true;
        }
        if (!env.install(utf8Text(pair.staged), target)) {
            error = "could not install " + target;
            // The entry is added although the install failed, so that rollBack also restores the
            // predecessor just moved aside.
            done.push_back(entry);
            forgetUnmoved(done);
            rollBack(done, env, moved);
            return false;
        }
        entry.installed = true;
        done.push_back(entry);
    }

    removeTree(updateFolder);
    report(progress, 3, "Updated to " + release.tag + ".");
    return true;
}

void cleanupOldFiles(const std::string& exeFolder) {
    // With an empty folder the paths below would be relative, and an "update" folder in the
    // current directory would be deleted.
    if (exeFolder.empty()) return;
    try {
        const fs::path root = fsPath(exeFolder);
        // Fix: only the ".old" files an update recorded are deleted, never every ".old" of the folder.
        InstallList moved(root);
        moved.load();
        moved.deleteRecordedFiles();
        removeTree(root / update::kUpdateFolderName);
    } catch (...) {
        // Clean-up is best effort; the launcher starts regardless.
    }
}

}  // namespace tn
