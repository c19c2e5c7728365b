/*
 * Turns the argument list shared by the scan sub-commands into one ScanOptions value in a single
 * left-to-right pass. Each option takes the argument after it, and what is neither an option nor
 * starts with two dashes is kept as a file, in the order given. The first bad option is reported
 * and ends the pass with nullopt, so no half-filled options reach the caller.
 */
#include "ScanOptions.h"

#include <charconv>

namespace {

template <typename T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "3x": it yields 3 with end still before the x.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<ScanOptions> parseScanOptions(std::string_view command, const CliArguments& arguments,
                                            bool allowRoll) {
    ScanOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool isOption =
            a == "--order" || a == "--count" || a == "--seed" || (allowRoll && a == "--roll");
        // Without allowRoll, "--roll" is no option here and is reported as unknown.
        if (!isOption) {
            if (a.rfind("--", 0) == 0) {
                reportBadCall(command, "unknown option " + a);
                return std::nullopt;
            }
            options.files.push_back(a);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            reportBadCall(command, a + " needs a value");
            return std::nullopt;
        }
        // Stepping i past the value keeps the loop from reading it again as a file.
        const std::string& v = arguments[++i];
        if (a == "--order") {
            const auto order = parseNumber<int>(v);
            if (!order || *order < 2 || *order > 4) {
                reportBadCall(command, "--order must be 2, 3 or 4");
                return std::nullopt;
            }
            // Replaces the whole default list, so "--order 3" leaves just {3}.
            options.orders = {*order};
        } else if (a == "--count") {
            const auto count = parseNumber<int>(v);
            if (!count || *count < 1) {
                reportBadCall(command, "--count must be a positive whole number");
                return std::nullopt;
            }
            options.count = *count;
        } else if (a == "--seed") {
            const auto seed = parseNumber<std::uint64_t>(v);
            if (!seed) {
                reportBadCall(command, "--seed must be a whole number");
                return std::nullopt;
            }
            options.seed = *seed;
        } else {
            const auto roll = parseNumber<double>(v);
            if (!roll || *roll < 0 || *roll > 45) {
                reportBadCall(command, "--roll must be between 0 and 45 degrees");
                return std::nullopt;
            }
            options.maxRollDegrees = *roll;
        }
    }
    return options;
}
