/*
 * Parses the arguments of the solve, bench and scramble commands and hands them to the solvers.
 * Named options go through a table that ties each name to a local variable and its allowed range,
 * so a command starts from its defaults and parsing overwrites what was given. Bad arguments end
 * with kExitBadCall before any solving starts, while a search without a result, or a bench run
 * that returns false, ends with kExitNoResult. Results go to standard output and the no-result
 * messages to standard error.
 */
#include "SolverCommands.h"

#include "CacheOption.h"
#include "FaceletCheck.h"
#include "SolverBench.h"
#include "solvers/DepthTables.h"
#include "solvers/TPSolver.h"
#include "solvers/TPTwoPhaseScrambler.h"

#include <charconv>
#include <iostream>
#include <limits>
#include <map>
#include <string_view>

namespace {

// The play screen's limits for a solve.
constexpr int kDefaultMaxDepth = 20;
constexpr int64_t kDefaultTimeOut = 2000;
constexpr int64_t kDefaultTimeMin = 1000;

// Both bounds are allowed values. The end check refuses text such as "20ms", which from_chars
// would otherwise read as 20.
template <typename Int> std::optional<Int> parseInt(std::string_view text, Int low, Int high) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Reads "--name value" pairs into the fields the command accepts; false (after reporting) for anything else.
struct Option {
    // Points at a local variable of the calling command, which has to outlive the parseOptions
    // call. Every target is 64 bits wide so that one parser serves them all; the ranges keep those
    // later cast to int small enough.
    int64_t* target;
    int64_t low;
    int64_t high;
};

// Values are stored as they are read, so targets may already have changed when a later option
// fails; the callers return without using them. If a name is repeated, its last value counts.
bool parseOptions(std::string_view command, const CliArguments& arguments, size_t from,
                  const std::map<std::string_view, Option>& options) {
    for (size_t i = from; i < arguments.size(); i += 2) {
        const auto found = options.find(arguments[i]);
        if (found == options.end()) {
            reportBadCall(command, "unknown option \"" + arguments[i] + "\"");
            return false;
        }
        // Checked before arguments[i + 1] is read, because the list may end on a name.
        if (i + 1 == arguments.size()) {
            reportBadCall(command, "option " + arguments[i] + " needs a value");
            return false;
        }
        const auto value = parseInt<int64_t>(arguments[i + 1], found->second.low, found->second.high);
        if (!value) {
            reportBadCall(command, "option " + arguments[i] + " takes a whole number from " +
                                       std::to_string(found->second.low) + " to " +
                                       std::to_string(found->second.high) + ", not \"" + arguments[i + 1] +
                                       "\"");
            return false;
        }
        *found->second.target = *value;
    }
    return true;
}

constexpr int64_t kMaxTime = std::numeric_limits<int64_t>::max();

// The body shared by the two benches, which differ in the run function and the cache folder. A
// false result from run becomes kExitNoResult.
int benchCommand(std::string_view command, const CliArguments& arguments,
                 bool (*run)(const SolverBenchOptions&, std::ostream&),
                 std::optional<std::filesystem::path> cacheFolder = std::nullopt) {
    const SolverBenchOptions defaults;
    int64_t count = defaults.count;
    // The seed travels as a signed number to fit the option table. Its range of 0 to the int64_t
    // maximum makes the cast back to unsigned exact.
    int64_t seed = static_cast<int64_t>(defaults.seed);
    int64_t maxDepth = defaults.maxDepth;
    int64_t timeOut = defaults.timeOut;
    int64_t timeMin = defaults.timeMin;
    if (!parseOptions(command, arguments, 0,
                      {{"--count", {&count, 1, 1000000}},
                       {"--seed", {&seed, 0, std::numeric_limits<int64_t>::max()}},
                       {"--max-depth", {&maxDepth, 0, 30}},
                       {"--time-out", {&timeOut, 0, kMaxTime}},
                       {"--time-min", {&timeMin, 0, kMaxTime}}})) {
        return kExitBadCall;
    }
    const SolverBenchOptions options{
        static_cast<int>(count), static_cast<uint64_t>(seed), static_cast<int>(maxDepth), timeOut, timeMin,
        std::move(cacheFolder)};
    return run(options, std::cout) ? 0 : kExitNoResult;
}

} // namespace

int solveCommand(const CliArguments& arguments) {
    // Both positional arguments must be there before arguments[0] and arguments[1] are read;
    // options start at index 2.
    if (arguments.size() < 2) {
        return reportBadCall("solve",
                             "usage: solve N FACELETS [--max-depth D] [--time-out MS] [--time-min MS]");
    }
    const std::optional<int> order = parseCubeOrder(arguments[0]);
    if (!order) {
        return reportBadCall("solve",
                             "the cube order must be a whole number 1 to 7, not \"" + arguments[0] + "\"");
    }
    int64_t maxDepth = kDefaultMaxDepth;
    int64_t timeOut = kDefaultTimeOut;
    int64_t timeMin = kDefaultTimeMin;
    if (!parseOptions("solve", arguments, 2,
                      {{"--max-depth", {&maxDepth, 0, 30}},
                       {"--time-out", {&timeOut, 0, kMaxTime}},
                       {"--time-min", {&timeMin, 0, kMaxTime}}})) {
        return kExitBadCall;
    }
    // The facelets are checked against the order before the search, so a malformed cube is a bad
    // call and not a missing solution.
    if (const auto problem = faceletProblem(*order, arguments[1])) {
        return reportBadCall("solve", "not a cube the solver can take: " + *problem);
    }
    const std::optional<std::string> solution =
        TPSolver::solutionForNumLayers(*order, arguments[1], static_cast<int>(maxDepth), timeOut, timeMin, 0);
    if (!solution) {
        std::cerr << "cube-cli solve: no solution for this order-" << *order << " cube within the limits\n";
        return kExitNoResult;
    }
    std::cout << *solution << '\n';
    return 0;
}

int bench3Command(const CliArguments& given) {
    CliArguments arguments = given;
    // A default folder is set first, so bench3 has one to pass on even when --cache is not given.
    std::optional<std::filesystem::path> cacheFolder = cubie::defaultCacheFolder();
    if (!takeCacheOption("bench3", arguments, cacheFolder)) {
        return kExitBadCall;
    }
    return benchCommand("bench3", arguments, runBench3, std::move(cacheFolder));
}

// Passes no cache folder and does not take the cache option out, so parseOptions reports "--cache"
// as unknown.
int bench2Command(const CliArguments& arguments) {
    return benchCommand("bench2", arguments, runBench2);
}

int scrambleCommand(const CliArguments& given) {
    CliArguments arguments = given;
    // Left empty, unlike in bench3, so that the distance tables are prepared only when --cache was
    // given.
    std::optional<std::filesystem::path> cacheFolder;
    if (!takeCacheOption("scramble", arguments, cacheFolder)) {
        return kExitBadCall;
    }
    const auto usage = [] { return reportBadCall("scramble", "usage: scramble TYPE [--seed S], TYPE 0-11"); };
    // The full int range is accepted here so that a whole number outside the types, such as -1,
    // gets the message about the range further down instead of the usage line.
    const std::optional<int> type =
        arguments.empty()
            ? std::nullopt
            : parseInt<int>(arguments[0], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!type) {
        return usage();
    }
    std::optional<uint64_t> seed;
    for (size_t i = 1; i < arguments.size(); i += 2) {
        // The order of the tests matters: the name, then that a value follows, then the value
        // itself. The assignment is part of the test, since a failed parse leaves seed empty,
        // which counts as false.
        if (arguments[i] != "--seed" || i + 1 == arguments.size() ||
            !(seed = parseInt<uint64_t>(arguments[i + 1], 0, std::numeric_limits<uint64_t>::max()))) {
            return usage();
        }
    }
    if (*type < 0 || *type >= TPTwoPhaseScrambler::kTypeCount) {
        return reportBadCall("scramble", "the state type must be 0 to 11");
    }
    if (cacheFolder) {
        cubie::prepareDepthTables(cacheFolder);
        // Waits before the scrambler is made, so that the search does not start while the tables
        // are still being prepared.
        cubie::DepthTables::shared().wait();
    }
    // An explicit seed of 0 still counts as given, because the test asks whether the optional
    // holds a value, not whether that value is zero.
    TPTwoPhaseScrambler scrambler = seed ? TPTwoPhaseScrambler(*seed) : TPTwoPhaseScrambler();
    const std::optional<std::string> scramble = scrambler.scramble(*type);
    if (!scramble) {
        std::cerr << "cube-cli scramble: no scramble found\n";
        return kExitNoResult;
    }
    std::cout << *scramble << '\n';
    return 0;
}
