/*
 * Draws random legal 3x3 cubes as four coordinates and writes cube states as facelet letters.
 */
#include "CubeStates.h"

#include "solvers/TPUtil.h"

namespace solvercheck {

TPCubieCube randomCube(std::mt19937_64& rng) {
    // The bounds are 8!, 3^7, 12! and 2^11, each less one: the last corner's twist and the last
    // edge's flip follow from the others.
    std::uniform_int_distribution<int> cperm(0, 40319);
    std::uniform_int_distribution<int> twist(0, 2186);
    std::uniform_int_distribution<int> eperm(0, 479001599);
    std::uniform_int_distribution<int> flip(0, 2047);
    const int cp = cperm(rng);
    int ep = eperm(rng);
    // Turns reach only states whose corner and edge permutations have equal parity, so the edges
    // are redrawn until they match the corners; about one draw in two does.
    while (TPUtil::getNParity(ep, 12) != TPUtil::getNParity(cp, 8)) {
        ep = eperm(rng);
    }
    return TPCubieCube(cp, twist(rng), ep, flip(rng));
}

std::string randomFacelets(std::mt19937_64& rng) {
    return TPUtil::toFaceCube(randomCube(rng));
}

std::string faceletLetters(const four::FullCube& cube) {
    std::string s;
    for (const int colour : cube.toFacelet()) {
        s += "URFDLB"[colour];
    }
    return s;
}

} // namespace solvercheck
