/*
 * Tests the 3x3 search on random reachable cubes, on known cubes and on broken ones. States are
 * made as CubieCube pieces or by turning the model, become facelet strings, and the returned moves
 * are replayed on the cube model. The error table pairs each kind of bad input or exhausted limit
 * with its code. The last test compares the separated and inverse output forms with the plain one.
 */
#include "solvers/four/Search.h"

#include "ModelCheck.h"
#include "solvers/four/CubieCube.h"
#include "solvers/four/Util.h"

#include <gtest/gtest.h>
#include <random>

using namespace four;

namespace {

using solvercheck::solvesInAnyOrientation;
using solvercheck::turned;

const std::string kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

// The upper bounds are 8! - 1, 3^7 - 1, 12! - 1 and 2^11 - 1. The last corner's twist and the last
// edge's flip follow from the others, hence the powers 7 and 11.
std::string randomState(std::mt19937_64& random) {
    std::uniform_int_distribution<int> cperm(0, 40319), twist(0, 2186), eperm(0, 479001599), flip(0, 2047);
    const int c = cperm(random);
    int e = eperm(random);
    // Every face turn is an odd permutation of corners and of edges alike, so a reachable cube has
    // equal parities. Half of the edge permutations fit, which makes about two draws on average.
    while (Util::getNParity(e, 12) != Util::getNParity(c, 8))
        e = eperm(random);
    return Util::toFaceCube(CubieCube(c, twist(random), e, flip(random)));
}

// Applies one edit to a solved cube. Flipping one edge, twisting one corner or swapping two
// corners alone gives a state that no turns can reach.
std::string facelets(void (*edit)(CubieCube&)) {
    CubieCube c;
    edit(c);
    return Util::toFaceCube(c);
}

} // namespace

// Runs in a process of its own, so nothing else has built any table before it.
TEST(Search3x3, RandomStatesAreSolvedOnTheCubeModelWithinTheDepth) {
    std::mt19937_64 random(11);
    Search search;
    for (int i = 0; i < 100; ++i) {
        const std::string state = randomState(random);
        const std::string solution = search.solutionForFacelets(state, 21, 10000, 0, 0);
        // An error text must not go on to the replay and the move count below.
        ASSERT_FALSE(solution.starts_with("Error")) << state;
        EXPECT_TRUE(solvesInAnyOrientation(3, state, solution)) << state << " / " << solution;
        EXPECT_LE(Util::tomove(solution).size(), 21u);
    }
}

TEST(Search3x3, ResultsForKnownCubesAndBadInput) {
    const std::string oneU = turned(ZZCubeModel(3), "U").convertCubeToFaceletsString();
    const std::string twoMoves = turned(ZZCubeModel(3), "R U").convertCubeToFaceletsString();
    // The last two rows use one solvable cube: R U can't be undone in a single move, which gives
    // Error 7, and no time at all gives Error 8.
    const struct {
        std::string facelets;
        int maxDepth;
        int timeOut;
        std::string result;
    } cases[] = {
        {kSolved, 21, 1000, ""},
        {oneU, 21, 1000, "U' "},
        {kSolved.substr(0, 53), 21, 1000, "Error 1"},
        {"X" + kSolved.substr(1), 21, 1000, "Error 1"},
        {"R" + kSolved.substr(1), 21, 1000, "Error 1"},
        {facelets([](CubieCube& c) { c.eo[0] = 1; }), 21, 1000, "Error 3"},
        {facelets([](CubieCube& c) { c.co[0] = 1; }), 21, 1000, "Error 5"},
        {facelets([](CubieCube& c) { std::swap(c.cp[0], c.cp[1]); }), 21, 1000, "Error 6"},
        // A U and a D sticker exchanged between two corners: every corner still reads as a real piece.
        {[] {
             std::string s = kSolved;
             std::swap(s[8], s[29]);
             return s;
         }(),
         21, 1000, "Error 4"},
        {[] {
             // Index 8 is a corner sticker of U and 10 an edge sticker of R, so that edge now
             // shows U on both sides, which is no real piece.
             std::string s = kSolved;
             std::swap(s[8], s[10]);
             return s;
         }(),
         21, 1000, "Error 2"},
        {twoMoves, 1, 1000, "Error 7"},
        {twoMoves, 21, 0, "Error 8"},
    };
    Search search;
    for (const auto& c : cases)
        EXPECT_EQ(search.solutionForFacelets(c.facelets, c.maxDepth, c.timeOut, 0, 0), c.result)
            << c.facelets;
}

TEST(Search3x3, SeparatedAndInverseFormsDescribeTheSameSolution) {
    std::mt19937_64 random(5);
    Search search;
    const std::string state = randomState(random);
    const std::string plain = search.solutionForFacelets(state, 21, 10000, 0, 0);
    const std::string separated = search.solutionForFacelets(state, 21, 10000, 0, 1);
    EXPECT_NE(separated.find(". "), std::string::npos);
    EXPECT_EQ(Util::tomove(separated), Util::tomove(plain));
    const std::string inverse = search.solutionForFacelets(state, 21, 10000, 0, 2);
    // The inverse form builds the state from a solved cube, so the facelets must match exactly.
    EXPECT_EQ(turned(ZZCubeModel(3), inverse).convertCubeToFaceletsString(), state);
}
