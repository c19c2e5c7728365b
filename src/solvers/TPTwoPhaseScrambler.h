#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

// Random-state scrambles for a 3x3: draws a legal cube state, optionally with some pieces fixed, and
// writes the moves that make it (the inverse of its solution by the 3x3 solver, TPSearch). State requests
// are four arrays (corner permutation, corner orientation, edge permutation, edge orientation) of fixed
// values, -1 for a value to draw, or a first entry of kRandom (all drawn) or kSolved (all solved). Draws are
// uniform.
class TPTwoPhaseScrambler {
public:
    static constexpr int kRandom = -2;
    static constexpr int kSolved = -3;
    static constexpr int kTypeCount = 12;

    using Corners = std::array<int, 8>;
    using Edges = std::array<int, 12>;

    // Seeded from the clock.
    TPTwoPhaseScrambler();
    explicit TPTwoPhaseScrambler(uint64_t seed);

    // The scramble of a state of the given type (0-11), followed for types 10 and 11 by the whole-cube
    // turn under which the practice state is seen; nothing for an unknown type or a failed solve. The
    // state drawn goes to the solver log.
    std::optional<std::string> scramble(int type);

    // A 54-letter facelet string of a legal state matching the request.
    std::string randomState(Corners cp, Corners co, Edges ep, Edges eo);

    std::string randomCube();
    std::string randomCrossSolved();
    std::string randomLastLayer();
    std::string randomPermOfLastLayer();
    std::string randomEdgeSolved();
    std::string randomCornerSolved();
    std::string randomLastSlot();
    std::string randomZBLastLayer();
    std::string randomCornerOfLastLayer();
    std::string randomEdgeOfLastLayer();
    // Last six edges / last ten pieces, variant 0-3 seen after no turn, x', x2 or x.
    std::string randomL6e(int variant);
    std::string randomL10p(int variant);

private:
    int draw(int bound);
    int resolveOri(int* arr, int n, int base);
    int resolvePerm(int* arr, int n, int cntU, int parity);

    std::mt19937_64 m_random;
};
