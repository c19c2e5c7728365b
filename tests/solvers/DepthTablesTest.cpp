/*
 * Checks the exact distance tables of both solving phases and the searches that use them. Near the
 * goal the tables are compared with a breadth-first search over whole cubes; farther out, the
 * distance got by stepping to a neighbour must equal the one looked up for that neighbour
 * directly. Another test builds a table in a fresh folder and compares it with what is read back.
 * The last tests hold the phase-one table at a gate, solve cubes meanwhile and then let it
 * through, so that searches run before, during and after the tables' arrival.
 */
#include "CubeStates.h"
#include "ModelCheck.h"
#include "TestTables.h"
#include "solvers/PhaseTwoMoves.h"
#include "solvers/TPCoordCube.h"
#include "solvers/TPSearch.h"
#include "solvers/four/Search.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <latch>
#include <map>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

using cubie::PhaseOneDepths;
using cubie::PhaseTwoDepths;

// Distances by breadth-first search over whole cubes, as far as `depth` moves, keyed by what the table
// sees of a cube.
template <typename Key>
std::map<Key, int> distancesUpTo(int depth, const std::vector<int>& moves, Key (*key)(const CubiePieces&)) {
    const std::array<CubiePieces, 18> turns = faceTurnCubes();
    std::map<Key, int> found{{key(CubiePieces()), 0}};
    // One cube is kept for each key. That is enough only if the key after a turn depends on
    // nothing but the turn and the key before it, so a new key function must have this property.
    std::vector<CubiePieces> layer{CubiePieces()};
    for (int d = 1; d <= depth; ++d) {
        std::vector<CubiePieces> next;
        for (const CubiePieces& c : layer) {
            for (const int m : moves) {
                CubiePieces t;
                CubiePieces::Mult(c, turns[m], t);
                // An existing key keeps its value, and layers are visited in rising depth, so the
                // first depth stored is the smallest.
                if (found.emplace(key(t), d).second) {
                    next.push_back(t);
                }
            }
        }
        layer = std::move(next);
    }
    return found;
}

// The low nine bits of the slice number tell which places the four slice edges hold. Their order
// sits above those bits and plays no part in phase one.
std::tuple<int, int, int> phaseOneKey(const CubiePieces& c) {
    return {c.getFlip(), c.getTwist(), c.getUDSlice() & 511};
}

// The order of the four slice edges is not in the key, so distance 0 does not yet mean a solved
// cube.
std::pair<int, int> phaseTwoKey(const CubiePieces& c) {
    return {c.getCPerm(), c.getEPerm()};
}

std::vector<int> allMoves() {
    std::vector<int> moves(18);
    std::iota(moves.begin(), moves.end(), 0);
    return moves;
}

class DepthTables : public ::testing::Test {
protected:
    // The accessors below dereference pointers that are null until the tables are made, so this
    // wait has to come first.
    static void SetUpTestSuite() { ASSERT_TRUE(testTables().wait()); }
    static const PhaseOneDepths& one() { return *testTables().phaseOne(); }
    static const PhaseTwoDepths& two() { return *testTables().phaseTwo(); }
};

TEST_F(DepthTables, PhaseOneDistancesAreThoseOfABreadthFirstSearch) {
    const auto found = distancesUpTo(5, allMoves(), phaseOneKey);
    // New keys at depths 0 to 5, 95039 together. Depth 1 adds only 4 for 18 moves: ten moves stay
    // within the phase-one goal, and the quarter turns of R, L, F and B give the same key in
    // either direction.
    EXPECT_EQ(found.size(), 1u + 4 + 50 + 592 + 7156 + 87236);
    for (const auto& [key, d] : found) {
        const auto [flip, twist, slice] = key;
        ASSERT_EQ(one().depth(one().coords({flip, twist, slice})), d) << flip << " " << twist << " " << slice;
    }
}

// Far from the goal: each neighbour's distance as a search steps to it is its own distance walked down,
// one move changes it by at most one, some move brings it closer, and it is never below the bounds of the
// 3x3 solver's own tables.
TEST_F(DepthTables, PhaseOneDistancesHoldTogetherOnRandomCubes) {
    // The fixture waits only for the depth tables; the 3x3 solver's own tables are prepared here.
    TPCubieCube::initAllOnce_();
    std::mt19937_64 rng(4);
    for (int n = 0; n < 300; ++n) {
        const TPCubieCube cube = solvercheck::randomCube(rng);
        const PhaseOneDepths::Coords c = one().coords(PhaseOneDepths::rawOf(cube));
        const int d = one().depth(c);
        ASSERT_LE(d, 12);
        const int slice = cube.getUDSlice() & 511;
        // Holds a class in the upper bits and a symmetry in the low three: 43 is class 5 with
        // symmetry 3. The slice must be conjugated by the same symmetry before the two can index a
        // table together.
        const int twist = cube.getTwistSym();
        const int flip = cube.getFlipSym();
        // This table knows twist and slice but not flip, so its distance cannot exceed the one for
        // bringing all three home.
        EXPECT_GE(
            d, TPCoordCube::getPruning(TPCoordCube::sliceTwistPruning,
                                       (twist >> 3) * 495 + TPCoordCube::sliceConjTable[slice][twist & 7]));
        EXPECT_GE(d,
                  TPCoordCube::getPruning(TPCoordCube::sliceFlipPruning,
                                          (flip >> 3) * 495 + TPCoordCube::sliceConjTable[slice][flip & 7]));
        PhaseOneDepths::Neighbours next;
        one().neighbours(c, next);
        bool closer = false;
        for (int m = 0; m < 18; ++m) {
            // The remainder is enough because one turn changes the distance by at most one: from d
            // = 7, remainder 0 means 6, 1 means 7 and 2 means 8.
            const int stepped = PhaseOneDepths::childDepth(next.depthMod3[m], d);
            ASSERT_EQ(stepped, one().depth(next.coords[m]));
            ASSERT_LE(std::abs(stepped - d), 1);
            closer = closer || stepped == d - 1;
        }
        // Only at the goal itself may every neighbour be no closer.
        EXPECT_TRUE(closer || d == 0);
    }
}

TEST_F(DepthTables, PhaseTwoDistancesAreThoseOfABreadthFirstSearch) {
    const std::vector<int> moves(cubie::phase2Moves.begin(), cubie::phase2Moves.end());
    const auto found = distancesUpTo(6, moves, phaseTwoKey);
    for (const auto& [key, d] : found) {
        ASSERT_EQ(two().depth({key.first, key.second}), d) << key.first << " " << key.second;
    }
    // Further out, along random phase-2 turns: stepped distances agree with walked ones.
    std::mt19937_64 rng(5);
    // Both numbers are drawn independently from the 8! = 40320 permutations. Each pair is
    // reachable, because the slice edges, which neither number shows, can make up a difference in
    // parity.
    std::uniform_int_distribution<int> perm(0, 40319);
    for (int n = 0; n < 300; ++n) {
        const PhaseTwoDepths::Coords c{perm(rng), perm(rng)};
        const int d = two().depth(c);
        ASSERT_LE(d, PhaseTwoDepths::kMaxDepth);
        PhaseTwoDepths::Neighbours next;
        two().neighbours(c, next);
        // Here k is a position in the list of phase-two moves, not one of the 18 move numbers.
        for (int k = 0; k < cubie::kPhase2Moves; ++k) {
            ASSERT_EQ(PhaseTwoDepths::childDepth(next.depthMod3[k], d), two().depth(next.coords[k]));
        }
    }
}

TEST(DepthTablesBuild, AFreshBuildIsWrittenAndReadsBackTheSame) {
    // The process number keeps test processes that run side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("depth-tables-" + std::to_string(getpid()));
    const auto built = cubie::loadOrBuildPhaseOneDepths(folder, cubie::buildThreads());
    const auto read = cubie::loadOrBuildPhaseOneDepths(folder, 1);
    // Removed before the first fatal check, which would leave the function and the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(std::ranges::equal(built->words(), read->words()));
    ASSERT_TRUE(testTables().wait());
    EXPECT_TRUE(std::ranges::equal(built->words(), testTables().phaseOne()->words()));
}

// Makers that hold back until the test lets them go, then read the test cache folder.
class Gate {
public:
    // Only the phase-one maker waits at the gate; the phase-two maker loads as soon as it is
    // called. If stopped before the gate opens, the first returns null. The first maker keeps a
    // pointer to this gate, so the gate must outlive the making.
    cubie::DepthTables::Makers makers() {
        return {[this](const std::stop_token& stop) {
                    return waitOpen(stop)
                               ? cubie::loadOrBuildPhaseOneDepths(TABLE_CACHE_FOLDER, cubie::buildThreads())
                               : nullptr;
                },
                [](const std::stop_token&) {
                    return cubie::loadOrBuildPhaseTwoDepths(TABLE_CACHE_FOLDER, cubie::buildThreads());
                }};
    }
    void open() {
        // The flag changes under the lock, so a waiter cannot miss the notification between
        // testing the flag and going to sleep.
        const std::lock_guard guard(lock_);
        open_ = true;
        opened_.notify_all();
    }

private:
    // False when stopped first.
    bool waitOpen(const std::stop_token& stop) {
        // The wait ends on opening or on a stop request and returns the flag's value. It needs
        // condition_variable_any, since the plain condition_variable takes no stop token.
        std::unique_lock guard(lock_);
        return opened_.wait(guard, stop, [&] { return open_; });
    }

    std::mutex lock_;
    std::condition_variable_any opened_;
    // Stays true once set, so a maker that arrives after open() passes at once.
    bool open_ = false;
};

// A clock that stands still, so that the results do not depend on the speed of the machine.
int64_t frozen() {
    return 0;
}

// A solve never waits for the tables and never fails for want of them; once they are ready it finds the
// same solution.
TEST(DepthTablesWhileMade, ASolveSucceedsBeforeTheTablesAreReadyAndTheSameAfter) {
    ASSERT_TRUE(testTables().wait());
    // Declared before the tables and so destroyed after them, as the makers still refer to it.
    Gate gate;
    cubie::DepthTables tables;
    tables.prepare(gate.makers());
    TPSearch search(frozen, tables);
    std::mt19937_64 rng(6);
    std::vector<std::pair<std::string, std::string>> solved;
    for (int n = 0; n < 10; ++n) {
        const std::string f = solvercheck::randomFacelets(rng);
        solved.emplace_back(f, search.solutionForFacelets(f, 20, 1, 0, 0));
        EXPECT_TRUE(solvercheck::solvesInPlace(3, f, solved.back().second)) << solved.back().second;
    }
    // Still null after ten solves, which proves that they ran without the phase-one table.
    EXPECT_EQ(tables.phaseOne(), nullptr);
    gate.open();
    ASSERT_TRUE(tables.wait());
    for (const auto& [f, solution] : solved) {
        EXPECT_EQ(search.solutionForFacelets(f, 20, 1, 0, 0), solution);
    }
}

// Both solvers search on their own threads while the tables are made and published beside them.
TEST(DepthTablesWhileMade, TwoThreadsSolveWhileTheTablesAreMade) {
    ASSERT_TRUE(testTables().wait());
    Gate gate;
    cubie::DepthTables tables;
    tables.prepare(gate.makers());
    // Holds the gate shut until each thread has finished one solve, so both have searched without
    // the phase-one table.
    std::latch bothSolvedOnce(2);
    // Each call owns its search, random source and list of failures; the threads share only the
    // tables and the latch.
    const auto solveOn = [&](auto search, uint64_t seed, std::vector<std::string>& wrong) {
        std::mt19937_64 rng(seed);
        bool first = true;
        // Until a few solves after both tables were seen ready.
        for (int after = 0; after < 3;) {
            const std::string f = solvercheck::randomFacelets(rng);
            const std::string solution = search.solutionForFacelets(f, 21, 1, 0, 0);
            if (!solvercheck::solvesInPlace(3, f, solution)) {
                wrong.push_back(f + " " + solution);
            }
            // Each thread may count down only once: the latch starts at 2 and must not fall below
            // zero.
            if (first) {
                bothSolvedOnce.count_down();
                first = false;
            }
            if (tables.phaseOne() != nullptr && tables.phaseTwo() != nullptr) {
                ++after;
            }
        }
    };
    std::vector<std::string> wrongFirst, wrongSecond;
    std::jthread first([&] { solveOn(TPSearch(frozen, tables), 7, wrongFirst); });
    std::jthread second([&] { solveOn(four::Search(frozen, tables), 8, wrongSecond); });
    bothSolvedOnce.wait();
    gate.open();
    // Both threads must have ended before their lists are read.
    first.join();
    second.join();
    EXPECT_EQ(wrongFirst, std::vector<std::string>{});
    EXPECT_EQ(wrongSecond, std::vector<std::string>{});
}

} // namespace
