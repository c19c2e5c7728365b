/*
 * Gives the sub-commands one wording for bad calls and one strict reading of the cube order.
 */
#include "CliCommand.h"

#include <charconv>
#include <iostream>

namespace {
constexpr int kLargestOrder = 7;
}

int reportBadCall(std::string_view command, std::string_view message) {
    std::cerr << "cube-cli " << command << ": " << message << '\n';
    return kExitBadCall;
}

std::optional<int> parseCubeOrder(std::string_view text) {
    int order = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), order);
    // from_chars stops at the first character it cannot use, so "3x" is refused, as are "0" and
    // "8".
    if (error != std::errc() || end != text.data() + text.size() || order < 1 || order > kLargestOrder) {
        return std::nullopt;
    }
    return order;
}
