/*
 * Tests the facade that picks a solver by the number of layers. A failure reaches the caller as an
 * empty optional, where the 3x3 search itself returns an error text. An empty string is a success:
 * the cube needs no moves.
 */
#include "solvers/TPSolver.h"

#include "ModelCheck.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using solvercheck::faceletsAfter;
using solvercheck::moveCount;
using solvercheck::solvesInPlace;

const std::string kSolved3 = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
const std::string kSolved2 = "UUUURRRRFFFFDDDDLLLLBBBB";

TEST(TPSolver, SolvableOrdersAreTwoToFour) {
    // 1 and 5 are the nearest orders outside the accepted range, and the two extremes cover the
    // ends of the 64-bit type.
    const std::pair<int64_t, bool> cases[] = {{std::numeric_limits<int64_t>::min(), false},
                                              {-1, false},
                                              {0, false},
                                              {1, false},
                                              {2, true},
                                              {3, true},
                                              {4, true},
                                              {5, false},
                                              {std::numeric_limits<int64_t>::max(), false}};
    for (const auto& [order, expected] : cases) {
        EXPECT_EQ(TPSolver::canSolveCubeWithNumLayers(order), expected) << order;
    }
}

TEST(TPSolver, OrdersWithoutASolverGiveNone) {
    // Order 1 counts as not solvable above, yet its answer is an empty solution rather than none,
    // so the two functions do not agree on it.
    EXPECT_EQ(TPSolver::solutionForNumLayers(1, "", 20, 1000, 0, 0), "");
    for (const int64_t order : {int64_t{0}, int64_t{5}, int64_t{-1}, std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(TPSolver::solutionForNumLayers(order, kSolved3, 20, 1000, 0, 0), std::nullopt) << order;
    }
}

TEST(TPSolver, ThreeByThreeResultsAndFailures) {
    const std::string ru = faceletsAfter(3, "R U");
    const struct {
        const char* name;
        std::string facelets;
        int maxDepth;
        int64_t timeOut;
        std::optional<std::string> result;
    } cases[] = {
        {"solved", kSolved3, 20, 1000, ""},
        {"one turn", faceletsAfter(3, "R"), 20, 1000, "R' "},
        {"55 characters", kSolved3 + "U", 20, 1000, std::nullopt},
        {"53 characters", kSolved3.substr(0, 53), 20, 1000, std::nullopt},
        {"bad letter", kSolved3.substr(0, 53) + "X", 20, 1000, std::nullopt},
        {"depth too small", ru, 1, 1000, std::nullopt},
        {"no time", ru, 20, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TPSolver::solutionForNumLayers(3, c.facelets, c.maxDepth, c.timeOut, 0, 0), c.result)
            << c.name;
    }
}

// The caller's verbose flags would change the moves' form; the facade always asks for plain moves.
TEST(TPSolver, VerboseIsNotPassedOn) {
    // 7 sets all three flags; inverting alone would have turned the answer into a plain R.
    EXPECT_EQ(TPSolver::solutionForNumLayers(3, faceletsAfter(3, "R"), 20, 1000, 0, 7), "R' ");
}

TEST(TPSolver, TwoByTwoResultsAndFailures) {
    EXPECT_EQ(TPSolver::solutionForNumLayers(2, kSolved2, 20, 1000, 0, 0), "");
    // Spaces between the faces are skipped, so these 29 characters count as 24 stickers. Too few
    // or too many stickers, 23 or 54 below, give no result.
    EXPECT_EQ(TPSolver::solutionForNumLayers(2, "UUUU RRRR FFFF DDDD LLLL BBBB", 20, 1000, 0, 0), "");
    EXPECT_EQ(TPSolver::solutionForNumLayers(2, kSolved2.substr(1), 20, 1000, 0, 0), std::nullopt);
    EXPECT_EQ(TPSolver::solutionForNumLayers(2, kSolved3, 20, 1000, 0, 0), std::nullopt);
    const std::string scrambled = faceletsAfter(2, "R U2 F' R");
    const auto solution = TPSolver::solutionForNumLayers(2, scrambled, 20, 1000, 0, 0);
    // The lines below dereference the result, so the test must stop here if there is none.
    ASSERT_TRUE(solution);
    EXPECT_TRUE(solvesInPlace(2, scrambled, *solution)) << *solution;
    // The scramble has four moves, so the solution may be one move longer than its inverse.
    EXPECT_LE(moveCount(*solution), 5);
}

} // namespace
