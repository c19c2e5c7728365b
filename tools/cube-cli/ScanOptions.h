#pragma once

#include "CliCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options the scan sub-commands share; a missing option keeps its default.
struct ScanOptions {
    std::vector<int> orders{2, 3, 4};
    int count{500};
    std::uint64_t seed{1000000};
    double maxRollDegrees{5.0};
    std::vector<std::string> files;
};

// Reads `--order N`, `--count C`, `--seed S` and, where `allowRoll`, `--roll DEGREES`; the rest are files.
// Prints the bad-call line and returns nullopt on a bad option.
std::optional<ScanOptions> parseScanOptions(std::string_view command, const CliArguments& arguments,
                                            bool allowRoll);
