// Installing the game from a jar: the launcher's own zip reader (the whole
// install, as the Choose flow runs it) against the unzip program unpacking the
// same jar into the same kind of folder. Both write every entry each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "launcher/install/game_files.h"

namespace {

std::string demoJar() {
    const char* jar = std::getenv("TN_DEMO_JAR");
    return jar != nullptr ? jar : TN_BENCH_DEMO_JAR;
}

std::string freshFolder(const char* name) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(p);
    return p.string();
}

void BM_InstallGameFilesLauncher(benchmark::State& state) {
    const std::string jar = demoJar(), data = freshFolder("tn-install-bench-launcher");
    std::string error;
    for (auto _ : state) {
        if (!tn::installGameFiles(jar, data, error)) state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = benchmark::Counter(
        static_cast<double>(std::filesystem::file_size(jar)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_InstallGameFilesLauncher)->Unit(benchmark::kMillisecond)->UseRealTime();

// A process of its own each time, as a user running unzip would have.
void BM_InstallGameFilesUnzip(benchmark::State& state) {
    const std::string jar = demoJar(), data = freshFolder("tn-install-bench-unzip");
    std::filesystem::create_directories(data);
    const std::string command = "unzip -o -q '" + jar + "' -d '" + data + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed (is it installed?)");
    }
    state.counters["bytes"] = benchmark::Counter(
        static_cast<double>(std::filesystem::file_size(jar)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_InstallGameFilesUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
