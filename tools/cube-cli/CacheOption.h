#pragma once

#include "CliCommand.h"

#include <filesystem>
#include <optional>
#include <string_view>

// Takes "--cache DIR" out of the arguments, wherever it stands, into folder: the phase-1 table of the
// solver benchmarks is read from DIR, or built and written there when DIR holds none, so that a fresh
// folder times a cold start and a second run a warm one. False, after reporting, when DIR is missing.
bool takeCacheOption(std::string_view command, CliArguments& arguments,
                     std::optional<std::filesystem::path>& folder);
