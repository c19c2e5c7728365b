/*
 * Tests the scrambler's two steps: drawing a random state of a given type and finding moves that
 * lead to it. Drawn states are turned back into pieces to see which stayed home, and scrambles are
 * replayed on the cube model. The constructor's seed settles the draws, which lets a second
 * scrambler repeat those of the first.
 */
#include "solvers/TPTwoPhaseScrambler.h"

#include "ModelCheck.h"
#include "model/ZZRotationAction.h"
#include "solvers/SolverLog.h"
#include "solvers/TPSearch.h"
#include "solvers/TPUtil.h"
#include "solvers/four/Search.h"

#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using solvercheck::turned;

using Scrambler = TPTwoPhaseScrambler;

// The string must hold 54 letters from URFDLB. Any other letter would become -1, and nothing here
// checks for that.
TPCubieCube pieces(const std::string& facelets) {
    std::array<int, 54> f{};
    for (int i = 0; i < 54; ++i)
        f[i] = static_cast<int>(std::string_view("URFDLB").find(facelets[i]));
    TPCubieCube c;
    TPUtil::toCubieCube(f, c);
    return c;
}

// The index is the type number that scramble() takes, and tests also pick states by it, so entries
// cannot be reordered freely.
const std::function<std::string(Scrambler&)> kMakers[10]{&Scrambler::randomCube,
                                                         &Scrambler::randomCrossSolved,
                                                         &Scrambler::randomLastLayer,
                                                         &Scrambler::randomPermOfLastLayer,
                                                         &Scrambler::randomEdgeSolved,
                                                         &Scrambler::randomCornerSolved,
                                                         &Scrambler::randomLastSlot,
                                                         &Scrambler::randomZBLastLayer,
                                                         &Scrambler::randomCornerOfLastLayer,
                                                         &Scrambler::randomEdgeOfLastLayer};

} // namespace

TEST(Scrambler, EveryStateTypeIsLegalAndKeepsItsFixedPieces) {
    Scrambler scrambler(1);
    TPCubieCube cube;
    for (int n = 0; n < 100; ++n) {
        std::vector<std::string> states;
        for (const auto& maker : kMakers)
            states.push_back(maker(scrambler));
        for (int v = 0; v < 4; ++v) {
            states.push_back(scrambler.randomL6e(v));
            states.push_back(scrambler.randomL10p(v));
        }
        for (const std::string& state : states)
            ASSERT_EQ(TPSearch::verify(state, cube), 0) << state;
        // Index 3 is randomPermOfLastLayer: the lower four corners stay in place and nothing is
        // twisted or flipped.
        const TPCubieCube lastLayer = pieces(states[3]);
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(lastLayer.cp[i], i);
        EXPECT_EQ(lastLayer.getTwist(), 0);
        EXPECT_EQ(lastLayer.getFlip(), 0);
        // Index 5 is randomCornerSolved; the edges are left open here.
        const TPCubieCube cornersSolved = pieces(states[5]);
        EXPECT_EQ(cornersSolved.getCPerm(), 0);
        EXPECT_EQ(cornersSolved.getTwist(), 0);
    }
}

// The scrambler solves with the 3x3 solver: a 4x4 solve holding the second solver does not hold it up.
TEST(Scrambler, DoesNotWaitForTheSecondSolver) {
    // This thread keeps the lock while the scramble runs on another. If scramble() needed the same
    // lock, it could not finish and the wait would run out.
    const std::lock_guard secondSolverBusy(four::SearchTables::lock());
    auto scramble = std::async(std::launch::async, [] { return Scrambler(8).scramble(3); });
    ASSERT_EQ(scramble.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_TRUE(scramble.get().has_value());
}

// Each scramble makes the state that was drawn, and that state goes to the log.
TEST(Scrambler, ScramblesMakeTheirStatesAndLogThem) {
    std::vector<std::string> log;
    setSolverLogSink([&](std::string_view line) { log.emplace_back(line); });
    for (int type = 0; type < 10; ++type) {
        // Both start from the same seed. The first makes the scramble, and the second draws
        // directly through kMakers, which yields the state the first must have aimed at.
        Scrambler scrambling(100 + type), drawing(100 + type);
        const std::optional<std::string> moves = scrambling.scramble(type);
        ASSERT_TRUE(moves.has_value()) << type;
        const std::string state = kMakers[type](drawing);
        EXPECT_EQ(turned(ZZCubeModel(3), *moves).convertCubeToFaceletsString(), state) << type;
        EXPECT_EQ(log, std::vector<std::string>{state}) << type;
        log.clear();
    }
    // The sink refers to the local log, so it must be removed before log goes away.
    setSolverLogSink({});
}

// The last-six-edges states are drawn as seen after a whole-cube turn about the R axis; the scramble
// names that turn, and its moves leave the corners as that turn leaves a solved cube.
TEST(Scrambler, LastSixEdgesScramblesEndWithTheWholeCubeTurnTheirCornersShow) {
    const std::map<std::string, int> quarterTurns{{"", 0}, {"x", 1}, {"x2", 2}, {"x'", 3}};
    int nRotation = 0;
    const ZZRotationAction r = ZZRotationAction::_rotationActionForNotationString("R", 3, false, nRotation);
    auto corners = [](const std::string& facelets) {
        std::string s;
        // Even places within a face are its corners and its centre, place 4, which is dropped. i =
        // 20 gives 2, a corner; i = 22 gives 4 and is skipped.
        for (int i = 0; i < 54; ++i)
            if (i % 9 % 2 == 0 && i % 9 != 4)
                s += facelets[i];
        return s;
    };
    Scrambler scrambler(3);
    std::set<std::string> endings;
    for (int n = 0; n < 8; ++n) {
        const std::optional<std::string> moves = scrambler.scramble(10);
        ASSERT_TRUE(moves.has_value());
        // The word after the last space is the whole-cube turn. A scramble ending in a space gives
        // an empty word, which the map reads as no turn.
        const std::size_t last = moves->find_last_of(' ');
        const std::string ending = moves->substr(last + 1);
        ASSERT_TRUE(quarterTurns.contains(ending)) << ending;
        endings.insert(ending);
        ZZCubeModel turnedWhole(3);
        for (int q = 0; q < quarterTurns.at(ending); ++q)
            turnedWhole.rotateCubeLayers({0, 1, 2}, r.axisIndex(), nRotation);
        EXPECT_EQ(corners(turned(ZZCubeModel(3), moves->substr(0, last)).convertCubeToFaceletsString()),
                  corners(turnedWhole.convertCubeToFaceletsString()))
            << *moves;
    }
    // Eight draws must show all four endings. This rests on seed 3, so drawing random numbers in
    // another order can break it.
    EXPECT_EQ(endings.size(), 4u);
}

TEST(Scrambler, UnknownTypeIsNoScramble) {
    Scrambler scrambler(4);
    EXPECT_EQ(scrambler.scramble(12), std::nullopt);
    EXPECT_EQ(scrambler.scramble(-1), std::nullopt);
}

// Four free corners with free parity: each of the 24 arrangements about equally often. A shuffle that
// never leaves a value in place reaches only 6 of them and fails by far.
TEST(Scrambler, FreeCornersAreShuffledUniformly) {
    Scrambler scrambler(5);
    constexpr int kDraws = 24000;
    int counts[24]{};
    for (int n = 0; n < kDraws; ++n) {
        // -1 leaves a corner free. The edges are random too, because an odd corner arrangement
        // needs an odd edge arrangement to be legal; with fixed edges, only 12 of the 24 could
        // appear.
        const TPCubieCube c = pieces(scrambler.randomState({-1, -1, -1, -1, 4, 5, 6, 7}, {Scrambler::kSolved},
                                                           {Scrambler::kRandom}, {Scrambler::kSolved}));
        ++counts[TPUtil::getNPerm(c.cp.data(), 4)];
    }
    // Each arrangement is expected 1000 times, so a count of 1030 adds 30 * 30 / 1000 = 0.9.
    // Reaching just 6 of them, 4000 times each, would add up to 72000.
    const double expected = kDraws / 24.0;
    double chiSquare = 0;
    for (const int observed : counts)
        chiSquare += (observed - expected) * (observed - expected) / expected;
    // 23 degrees of freedom: the 99.9 % point is 49.7.
    EXPECT_LT(chiSquare, 49.7);
}
