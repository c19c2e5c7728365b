#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What every sub-command of cube-cli shares. A sub-command receives the arguments after its name and
// returns the exit status: 0 when it printed its result, 1 when there is no result, 2 for a bad call.
using CliArguments = std::vector<std::string>;
using CliCommandFunction = int (*)(const CliArguments&);

inline constexpr int kExitNoResult = 1;
inline constexpr int kExitBadCall = 2;

// Prints "cube-cli <command>: <message>" as one line on stderr and returns kExitBadCall.
int reportBadCall(std::string_view command, std::string_view message);

// The cube order written as a whole number 1 to 7, or nothing.
std::optional<int> parseCubeOrder(std::string_view text);
