#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ScanDemoOptions {
    int order{3};
    std::string frames;
    std::optional<std::uint64_t> syntheticSeed;
    int hold{60};
    std::string out;
    bool bench{false};
};

// Runs one scan to its end in a window and returns the exit status.
int runScanDemo(const ScanDemoOptions& options);
