#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the benchmarks need before they time the two-phase searches: the shared exact distance tables, read
// from the cache folder or built into it, and the memory the process holds.
namespace solvercheck {

struct DepthTablesSetup {
    bool ready = false;
    double millis = 0;
    // The solver's log lines while the tables were made: whether each was read or built, and why.
    std::vector<std::string> log;
};

// Starts the shared tables from the folder (none: build only) and waits until they are made.
DepthTablesSetup prepareDepthTables(const std::optional<std::filesystem::path>& folder);
void printDepthTablesSetup(const DepthTablesSetup& setup, std::ostream& out);

// The resident memory of the process, in bytes.
long residentBytes();

} // namespace solvercheck
