#pragma once

#include <cstdint>
#include <ostream>

// Solves uniformly random cubes, drawn from random coordinates rather than from turns, checks every
// solution on the cube model and sums up the times and lengths.
struct SolverBenchOptions {
    int count = 200;
    uint64_t seed = 1;
    int maxDepth = 20;
    int64_t timeOut = 5000;
    int64_t timeMin = 0;
};

// Prints one line per figure. Returns false when any solution was wrong.
bool runBench3(const SolverBenchOptions& options, std::ostream& out);
bool runBench2(const SolverBenchOptions& options, std::ostream& out);
