#pragma once

#include "solvers/SolverLog.h"
#include "solvers/TableFile.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

// A table that is read from its file in the cache folder when the file is whole, and otherwise built with
// `threads` threads and written back for the next start; each step goes to the solver log. Without a
// folder it is only built. Table gives kWords, fromWords(words), build(threads, stop) and words(); a file
// whose words fromWords refuses is built again too.
namespace cubie {

template <typename Table>
std::unique_ptr<Table> loadOrBuild(const std::string& name, const std::filesystem::path& fileName,
                                   uint32_t version, const std::optional<std::filesystem::path>& folder,
                                   int threads, std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    const auto millis = [&] {
        return std::to_string(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    const std::optional<std::filesystem::path> file =
        folder ? std::optional(*folder / fileName) : std::nullopt;
    if (file && std::filesystem::exists(*file)) {
        if (auto words = readTableFile(*file, version, Table::kWords)) {
            if (auto table = Table::fromWords(std::move(*words))) {
                solverLog(name + ": loaded from " + file->string() + " in " + millis() + " ms");
                return table;
            }
            solverLog(name + ": " + file->string() + " does not hold the table");
        }
        solverLog(name + ": building it again");
    } else if (file) {
        solverLog(name + ": no file at " + file->string() + " yet; building it");
    }
    auto table = Table::build(threads, stop);
    if (!table) {
        return nullptr;
    }
    solverLog(name + ": built in " + millis() + " ms with " + std::to_string(threads) + " threads");
    if (file && writeTableFile(*file, version, table->words())) {
        solverLog(name + ": written to " + file->string());
    }
    return table;
}

} // namespace cubie
