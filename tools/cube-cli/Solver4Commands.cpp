/*
 * Measures the 4x4 solver from table building to checked answers. The command times both table
 * builds, prepares the depth tables, then solves seeded random states one after another, sorting
 * each outcome into failed, wrong or right. Times and lengths gather in lists that are reduced to
 * mean, 99th percentile and maximum at the end. The tables have to be ready before the solving
 * loop starts, or their cost would show up in the solve times.
 */
#include "Solver4Commands.h"

#include "CacheOption.h"
#include "CubeStates.h"
#include "DepthTablesSetup.h"
#include "ModelCheck.h"
#include "solvers/four/Center1.h"
#include "solvers/four/Center2.h"
#include "solvers/four/Center3.h"
#include "solvers/four/CoordCube.h"
#include "solvers/four/CubieCube.h"
#include "solvers/four/Edge3.h"
#include "solvers/four/FullCube.h"
#include "solvers/four/Search.h"
#include "solvers/four/Search4.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <numeric>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Text with trailing characters, such as "12x", has already stored 12 in value when this returns
// false, so the caller must then drop the value.
template <typename T> bool parseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads "--count N" and "--seed S" after the positional arguments; false for anything else.
bool parseOptions(const CliArguments& arguments, std::size_t from, int* count, uint64_t& seed) {
    // Arguments are read in name and value pairs; a name left without a value fails the whole
    // call.
    for (std::size_t i = from; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return false;
        // A known name with a bad value falls through to the final return false. A minus sign is
        // refused here, because from_chars takes none for an unsigned type.
        if (arguments[i] == "--seed" && parseNumber(arguments[i + 1], seed))
            continue;
        // A null count means that the command has no --count option.
        if (count && arguments[i] == "--count" && parseNumber(arguments[i + 1], *count) && *count > 0)
            continue;
        return false;
    }
    return true;
}

// These sums are compile-time sizes, so they do not depend on the tables being filled. A new table
// is counted once its sizeof is added by hand.
constexpr std::size_t kTableBytes4 =
    sizeof(four::Center1::center1RawToSym) + sizeof(four::Center1::center1SymToRaw) +
    sizeof(four::Center1::center1SymMove) + sizeof(four::Center1::center1Prun) +
    sizeof(four::Center1::sym48MoveMap) + sizeof(four::Center2::center2CtMove) +
    sizeof(four::Center2::center2RlMove) + sizeof(four::Center2::center2Prun) +
    sizeof(four::Center3::center3Move) + sizeof(four::Center3::center3Prun) + sizeof(four::Edge3::edge3Prun) +
    sizeof(four::Edge3::edge3RawToSym) + sizeof(four::Edge3::edge3MoveRotPos) +
    sizeof(four::Edge3::edge3MoveRotLabel);

// The second solver's tables, summed apart because they are printed on a line of their own.
constexpr std::size_t kTableBytes3 =
    sizeof(four::CoordCube::sliceMoveTable) + sizeof(four::CoordCube::sliceConjTable) +
    sizeof(four::CoordCube::flipMoveTable) + sizeof(four::CoordCube::twistMoveTable) +
    sizeof(four::CoordCube::cornerPermMoveTable) + sizeof(four::CoordCube::edgePermMoveTable) +
    sizeof(four::CoordCube::slicePermMoveTable) + sizeof(four::CoordCube::slicePermConjTable) +
    sizeof(four::CoordCube::sliceTwistPruning) + sizeof(four::CoordCube::sliceFlipPruning) +
    sizeof(four::CoordCube::sliceEdgePermPruning) + sizeof(four::CoordCube::sliceCornerPermPruning) +
    sizeof(four::CubieCube::permRawToSym) + sizeof(four::CubieCube::udCombsToPermSym) +
    sizeof(four::CubieCube::twistRawToSym) + sizeof(four::CubieCube::flipRawToSym);

struct Spread {
    double mean, p99, max;
};

// Takes its own copy to sort. The list must not be empty: size() - 1 would wrap round and back()
// would have no element to return.
Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const double mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    // For 200 values this is index 198, the second largest. For 100 values or fewer it is the last
    // index, so p99 equals the maximum at the default count.
    const std::size_t p99 = std::min(values.size() - 1, static_cast<std::size_t>(0.99 * values.size()));
    return {mean, values[p99], values.back()};
}

} // namespace

int bench4Command(const CliArguments& given) {
    CliArguments arguments = given;
    std::optional<std::filesystem::path> cacheFolder = cubie::defaultCacheFolder();
    // The cache option has to be gone from the copy before parseOptions sees it, since that
    // accepts no names but --count and --seed.
    if (!takeCacheOption("bench4", arguments, cacheFolder))
        return kExitBadCall;
    int count = 100;
    uint64_t seed = 1;
    if (!parseOptions(arguments, 0, &count, seed))
        return reportBadCall("bench4", "usage: bench4 [--count N] [--seed S] [--cache DIR]");

    using solvercheck::residentBytes;
    // Read before both table builds and again right after them, so the growth leaves out the depth
    // tables prepared later.
    const long residentBefore = residentBytes();
    auto start = Clock::now();
    four::Search::initTable();
    const double build3 = msSince(start);
    start = Clock::now();
    four::Search4::initTable();
    const double build4 = msSince(start);
    const long residentGrowth = residentBytes() - residentBefore;
    // The last stage solves with the second two-phase solver, which prunes with these once they are made.
    const solvercheck::DepthTablesSetup depths = solvercheck::prepareDepthTables(cacheFolder);

    // One generator serves the whole run, so each state also depends on the draws made for those
    // before it.
    std::mt19937_64 random(seed);
    four::Search4 search;
    std::vector<double> reduction, total, lengths;
    int failures = 0, wrong = 0;
    for (int i = 0; i < count; ++i) {
        const std::string state = solvercheck::faceletLetters(four::FullCube::initRandomCube(random));
        start = Clock::now();
        const std::string solution = search.solutionForFacelets(state);
        const double ms = msSince(start);
        // A failed state adds nothing to the lists: with 2 failures in 100 states, the means are
        // over 98. A wrong answer is counted too, but its times and length stay in.
        if (solution.starts_with("Error")) {
            ++failures;
            std::cout << "failed: " << state << " -> " << solution << '\n';
            continue;
        }
        if (!solvercheck::solvesInAnyOrientation(4, state, solution)) {
            ++wrong;
            std::cout << "wrong: " << state << " -> " << solution << '\n';
        }
        // The timing belongs to the latest solve, so it must be read before the next turn of the
        // loop.
        reduction.push_back(search.lastTiming().reductionMs);
        total.push_back(ms);
        lengths.push_back(solvercheck::moveCount(solution));
    }

    std::printf("states: %d\nseed: %llu\n", count, static_cast<unsigned long long>(seed));
    std::printf("table build ms 4x4: %.0f\ntable build ms second solver: %.0f\n", build4, build3);
    std::printf("table bytes 4x4: %zu\ntable bytes second solver: %zu\nresident growth bytes: %ld\n",
                kTableBytes4, kTableBytes3, residentGrowth);
    // Output changes from printf to std::cout here; flushing first keeps the lines in order, as
    // the std::endl below does for the way back.
    std::fflush(stdout);
    solvercheck::printDepthTablesSetup(depths, std::cout);
    std::cout << "resident bytes: " << residentBytes() << std::endl;
    // When every state failed the lists are empty, which spread cannot take.
    if (!total.empty()) {
        const Spread r = spread(reduction), t = spread(total), l = spread(lengths);
        std::printf("reduction mean ms: %.0f\nreduction p99 ms: %.0f\nreduction max ms: %.0f\n", r.mean,
                    r.p99, r.max);
        std::printf("total mean ms: %.0f\ntotal p99 ms: %.0f\ntotal max ms: %.0f\n", t.mean, t.p99, t.max);
        std::printf("mean length: %.2f\nmax length: %.0f\n", l.mean, l.max);
    }
    std::printf("failures: %d\nwrong solutions: %d\n", failures, wrong);
    return failures == 0 && wrong == 0 ? 0 : kExitNoResult;
}
