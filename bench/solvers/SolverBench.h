#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

// Solves uniformly random cubes, drawn from random coordinates rather than from turns, checks every
// solution on the cube model and sums up the times and lengths.
struct SolverBenchOptions {
    int count = 200;
    uint64_t seed = 1;
    int maxDepth = 20;
    int64_t timeOut = 5000;
    int64_t timeMin = 0;
    // Where the 3x3 benchmark reads or builds the exact distance tables before it times anything.
    // None: they are built, and not kept.
    std::optional<std::filesystem::path> cacheFolder;
};

// Prints one line per figure. Returns false when any solution was wrong.
bool runBench3(const SolverBenchOptions& options, std::ostream& out);
bool runBench2(const SolverBenchOptions& options, std::ostream& out);
