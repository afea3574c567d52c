/*
 * Binds the updater's replaceable hooks to the real network, key, archive and file functions,
 * leaving the download limit at its default.
 */
#include "launcher/update/file_moves.h"
#include "launcher/update/release_signature.h"
#include "launcher/update/staged_install.h"
#include "launcher/update/zip_bridge.h"

namespace tn {

UpdateEnvironment systemUpdateEnvironment(const std::string& currentVersion) {
    UpdateEnvironment env;
    env.currentVersion = currentVersion;
    env.fetch = fetchUrl;
    env.publicKey = builtInReleaseKey();
    env.listEntries = listArchiveNames;
    env.extract = extractArchiveTo;
    env.moveAside = moveReplacing;
    // Unlike moveAside, this move may fall back to copying between volumes.
    env.install = moveReplacingAcrossVolumes;
    return env;
}

}  // namespace tn
