/*
 * Runs the 4x4 solver from facelet string to move text and replays each solution on the cube
 * model. Random states must come out solved with well-formed text, solved cubes must give an empty
 * text, and bad strings must give their error code. Two more tests start the solver from two
 * threads at once and go through TPSolver, which reports a bad cube as nullopt instead of an error
 * text.
 */
#include "solvers/four/Search4.h"

#include "CubeStates.h"
#include "ModelCheck.h"
#include "solvers/TPSolver.h"
#include "solvers/four/FullCube.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace four;

namespace {

using solvercheck::faceletLetters;
using solvercheck::solvesInAnyOrientation;
using solvercheck::turned;

// Sixteen letters a face in the order U R F D L B, so index 16 is the first sticker of R and 35
// the last in the top row of F.
const std::string kSolved = faceletLetters(FullCube());

std::string swapped(std::string s, int a, int b) {
    std::swap(s[a], s[b]);
    return s;
}

// Every move is an outer or a U, R or F wide turn followed by exactly one blank.
bool wellFormed(const std::string& solution) {
    static const std::set<std::string> kAllowed{"U",  "U2",  "U'",  "R",  "R2",  "R'",  "F",  "F2",  "F'",
                                                "D",  "D2",  "D'",  "L",  "L2",  "L'",  "B",  "B2",  "B'",
                                                "Uw", "Uw2", "Uw'", "Rw", "Rw2", "Rw'", "Fw", "Fw2", "Fw'"};
    // A solved cube needs no moves, so the empty text is valid although it has no closing blank.
    if (solution.empty())
        return true;
    if (solution.back() != ' ' || solution.find("  ") != std::string::npos)
        return false;
    std::istringstream in(solution);
    for (std::string move; in >> move;)
        if (!kAllowed.contains(move))
            return false;
    return true;
}

} // namespace

TEST(Search4Solve, RandomStatesAreSolvedOnTheCubeModel) {
    std::mt19937_64 random(2024);
    Search4 search;
    for (int i = 0; i < 6; ++i) {
        const std::string state = faceletLetters(FullCube::initRandomCube(random));
        const std::string solution = search.solutionForFacelets(state);
        EXPECT_TRUE(wellFormed(solution)) << solution;
        EXPECT_TRUE(solvesInAnyOrientation(4, state, solution)) << state << " / " << solution;
    }
}

TEST(Search4Solve, SolvedCubesNeedNoMovesInAnyOrientation) {
    Search4 search;
    EXPECT_EQ(search.solutionForFacelets(kSolved), "");
    // Each pair turns all four layers the same way in space, so the cube is only rotated as a
    // whole and stays solved.
    const std::string turnedWhole = turned(ZZCubeModel(4), "Uw Dw' Rw Lw'").convertCubeToFaceletsString();
    EXPECT_EQ(search.solutionForFacelets(turnedWhole), "");
}

TEST(Search4Solve, BadInputGetsItsErrorCode) {
    std::string twisted = kSolved;
    // Indices 15, 16 and 35 are the three stickers of one corner. U R F becomes R F U, a twist in
    // place that keeps sixteen stickers of each colour.
    twisted[15] = 'R', twisted[16] = 'F', twisted[35] = 'U';
    // The rows built with swapped keep the colour counts right, so they get past the Error 1 that
    // a wrong count gives and reach the later checks. Putting R in place of the first U leaves 15
    // U and 17 R, which is Error 1.
    const struct {
        std::string facelets;
        std::string result;
    } cases[] = {
        {kSolved.substr(0, 95), "Error 1"},
        {kSolved + "U", "Error 1"},
        {"X" + kSolved.substr(1), "Error 1"},
        {"R" + kSolved.substr(1), "Error 1"},
        {swapped(kSolved, 13, 33), "Error 2"}, // a flipped wing
        {swapped(kSolved, 5, 16), "Error 3"},  // a centre exchanged with a corner sticker
        {swapped(kSolved, 16, 32), "Error 4"}, // two corners with one sticker exchanged
        {twisted, "Error 5"},
    };
    Search4 search;
    for (const auto& c : cases)
        EXPECT_EQ(search.solutionForFacelets(c.facelets), c.result) << c.facelets;
}

// Runs in a process of its own: both threads arrive before any table exists.
TEST(Search4Solve, ConcurrentFirstCallsBuildOnceAndBothSolve) {
    // Both states are made before the threads start, as the generator is shared and not
    // synchronised.
    std::mt19937_64 random(9);
    const std::string a = faceletLetters(FullCube::initRandomCube(random));
    const std::string b = faceletLetters(FullCube::initRandomCube(random));
    std::string solutionA, solutionB;
    // Each thread has its own Search4 and its own result string, so the tables are what they
    // share. The strings are read only after both joins.
    std::thread first([&] {
        Search4::initTable();
        solutionA = Search4().solutionForFacelets(a);
    });
    std::thread second([&] {
        Search4::initTable();
        solutionB = Search4().solutionForFacelets(b);
    });
    first.join();
    second.join();
    EXPECT_TRUE(solvesInAnyOrientation(4, a, solutionA)) << solutionA;
    EXPECT_TRUE(solvesInAnyOrientation(4, b, solutionB)) << solutionB;
}

TEST(Search4Solve, FacadeAnswersOrderFourAndRefusesBadCubes) {
    std::mt19937_64 random(77);
    const std::string state = faceletLetters(FullCube::initRandomCube(random));
    const std::optional<std::string> solution = TPSolver::solutionForNumLayers(4, state, 20, 2000, 1000, 0);
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(solution.has_value());
    EXPECT_TRUE(solvesInAnyOrientation(4, state, *solution)) << *solution;
    // An empty text means that no moves are needed, which differs from nullopt, the answer for a
    // cube that is refused.
    EXPECT_EQ(TPSolver::solutionForNumLayers(4, kSolved, 20, 2000, 1000, 0), "");
    EXPECT_EQ(TPSolver::solutionForNumLayers(4, swapped(kSolved, 15, 51), 20, 2000, 1000, 0), std::nullopt);
    EXPECT_EQ(TPSolver::solutionForNumLayers(4, kSolved.substr(1), 20, 2000, 1000, 0), std::nullopt);
}
