#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the benchmarks need before they time the two-phase searches: the shared phase-1 table, read from
// the cache folder or built into it, and the memory the process holds.
namespace solvercheck {

struct PhaseOneSetup {
    bool ready = false;
    double millis = 0;
    // The solver's log lines while the table was made: whether it was read or built, and why.
    std::vector<std::string> log;
};

// Starts the shared table from the folder (none: build only) and waits until it is made.
PhaseOneSetup preparePhaseOneTable(const std::optional<std::filesystem::path>& folder);
void printPhaseOneSetup(const PhaseOneSetup& setup, std::ostream& out);

// The resident memory of the process, in bytes.
long residentBytes();

} // namespace solvercheck
