// Kill-during-save trials: a child process saves the game to a slot over and
// over, alternating between two different games, and is killed (SIGKILL) at a
// random moment. Afterwards the slot must hold exactly the record of the last
// save that finished or, when the kill cut a save short, that save's record:
// never nothing, a mix or a part; and once the record has been read again, as
// the next start does, no temporary file may be left in the saves folder.
//
//   save_kill_trials [--runs N] [--seed S]
// Prints a line of counts; exit code 0 when every trial passed.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/record_store.h"

namespace tn {
namespace {

constexpr int32_t kSlot = 1;

// Two games that differ in every field the record holds.
void setGame(Game& g, bool second) {
    const int32_t k = second ? 1 : 0;
    g.destinations = second ? 0x3FFF : 0x15;
    g.secretItems = second ? 0x12345678 : 0x7FFFFFF0;
    g.hintFlags = second ? 77 : -2;
    g.weaponsOwned = second ? 0x1FF : 0x183;
    for (int32_t w = 0; w < 8; ++w) {
        g.weaponLevel.at(w) = static_cast<int8_t>((w + k) % 4);
        g.weaponKills.at(w) = static_cast<int16_t>(second ? 1000 + w : -2 - w);
        g.ammo.at(w) = static_cast<int16_t>(second ? 999 - w : 300 + w);
    }
    g.bolts = second ? 7 : 123456;
    g.doorBits = second ? 0x0F : 0x1FE;
    for (int32_t m = 0; m < 3; ++m) g.switchMasks.at(m) = second ? -1 - m : 0x10203 + m;
    for (int32_t t = 0; t < 6; ++t) {
        for (int32_t row = 0; row < 2; ++row) {
            for (int32_t i = 0; i < 10; ++i) g.rowTables.at(t).at(row).at(i) = static_cast<int8_t>(second ? i + t : -i);
        }
    }
    g.reservedProgress = second ? 5 : -1;
    g.playTime = second ? 1 : 654321;
    g.storySpotArmed = second;
    g.newDestination = second ? 3 : 0x80000;
    g.hintFlags2 = second ? 4 : -221;
    g.totalScore = second ? 99 : 70000;
    g.bonusMode = !second;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
}

std::string slotBytes(const std::string& folder) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(recordFileName(folder, PloverMIDlet::recordIds.at(kSlot)), bytes)) return "(missing)";
    return std::string(bytes.begin(), bytes.end());
}

struct Counts {
    int between = 0, old = 0, fresh = 0, wrong = 0, missing = 0, damaged = 0, cutShort = 0, leftOver = 0;
};

// Where the child is: it sets started before save n and finished after it.
// Save n writes the second game's record for odd n, the first's for even n;
// save 0 is the one made before the child starts.
struct Progress {
    volatile int32_t started;
    volatile int32_t finished;
};

// One trial in a fresh saves folder holding the first game's record.
void trial(PloverMIDlet& midlet, const std::string& folder, const std::string records[2], Progress& progress,
           std::mt19937& rng, Counts& counts) {
    std::filesystem::remove_all(folder);
    makeFolder(folder);
    setSavesFolder(folder);
    Game& g = midlet.game();
    setGame(g, false);
    PloverMIDlet::saveGameToSlot(g, kSlot);
    progress.started = 0;
    progress.finished = 0;

    int ready[2];
    if (pipe(ready) != 0) std::abort();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (write(ready[1], "r", 1) != 1) _exit(3);
        for (int32_t n = 1;; ++n) {
            setGame(g, (n & 1) != 0);
            progress.started = n;
            __atomic_thread_fence(__ATOMIC_SEQ_CST);
            PloverMIDlet::saveGameToSlot(g, kSlot);
            __atomic_thread_fence(__ATOMIC_SEQ_CST);
            progress.finished = n;
        }
    }
    close(ready[1]);
    char c;
    if (read(ready[0], &c, 1) != 1) std::abort();
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    // The record of the last finished save, and of the one cut short if any.
    const std::string& before = records[progress.finished & 1];
    const std::string& during = records[progress.started & 1];
    const std::string got = slotBytes(folder);
    if (got == "(missing)") {
        ++counts.missing;
    } else if (got != records[0] && got != records[1]) {
        ++counts.damaged;
    } else if (progress.started == progress.finished) {
        got == before ? ++counts.between : ++counts.wrong;
    } else if (got == before) {
        ++counts.old;
    } else if (got == during) {
        ++counts.fresh;
    }
    if (filesIn(folder).size() > 1) ++counts.cutShort;
    // The next start reads the slot.
    readRecord(PloverMIDlet::recordIds.at(kSlot));
    if (filesIn(folder).size() != 1) ++counts.leftOver;
}

int run(int argc, char** argv) {
    int runs = 50;
    unsigned seed = std::random_device()();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--runs") {
            runs = std::atoi(argv[i + 1]);
        } else if (arg == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    test::TempDir dir;
    PloverMIDlet midlet;
    test::createObjects(midlet.game());
    midlet.game().saveSlot = kSlot;

    // The two records as a save writes them.
    const std::string folder = dir.file("saves");
    makeFolder(folder);
    setSavesFolder(folder);
    setGame(midlet.game(), false);
    PloverMIDlet::saveGameToSlot(midlet.game(), kSlot);
    const std::string first = slotBytes(folder);
    setGame(midlet.game(), true);
    PloverMIDlet::saveGameToSlot(midlet.game(), kSlot);
    const std::string second = slotBytes(folder);
    if (first.size() != 218 || second.size() != 218 || first == second) {
        std::printf("save_kill_trials: the two records are not two whole, different records\n");
        return 1;
    }

    std::mt19937 rng(seed);
    Counts counts;
    const std::string records[2] = {first, second};
    auto* progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (progress == MAP_FAILED) return 1;
    for (int i = 0; i < runs; ++i) trial(midlet, folder, records, *progress, rng, counts);
    std::printf(
        "save_kill_trials: %d runs (seed %u): killed between saves %d (slot as last saved), during a save %d "
        "(old record %d, new record %d); wrong record %d, missing %d, mixed or truncated %d; killed between "
        "writing and replacing %d, temporary files left after the next start %d\n",
        runs, seed, counts.between, counts.old + counts.fresh, counts.old, counts.fresh, counts.wrong, counts.missing,
        counts.damaged, counts.cutShort, counts.leftOver);
    return counts.wrong == 0 && counts.missing == 0 && counts.damaged == 0 && counts.leftOver == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tn

int main(int argc, char** argv) { return tn::run(argc, argv); }
