#pragma once

#include <array>

// The ten moves of the second phase, U U2 U' R2 F2 D D2 D' L2 B2, as numbers of the eighteen face turns
// (3 * axis U R F D L B + power), and the rule of which of them may follow which.
namespace cubie {

inline constexpr int kPhase2Moves = 10;
inline constexpr int kNoPhase2Move = kPhase2Moves;

inline constexpr std::array<int, kPhase2Moves> phase2Moves{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// Face turn -> its place in phase2Moves, -1 for the turns phase 2 does not use.
inline constexpr auto phase2MoveIndex = [] {
    std::array<int, 18> idx{};
    idx.fill(-1);
    for (int i = 0; i < kPhase2Moves; ++i) {
        idx[phase2Moves[i]] = i;
    }
    return idx;
}();

// [previous][next]: same face, or opposite faces in descending order; row kNoPhase2Move is "no previous
// move".
inline constexpr auto phase2MoveBlocked = [] {
    std::array<std::array<bool, kPhase2Moves>, kPhase2Moves + 1> blocked{};
    for (int i = 0; i < kPhase2Moves; ++i) {
        for (int j = 0; j < kPhase2Moves; ++j) {
            const int a = phase2Moves[i] / 3;
            const int b = phase2Moves[j] / 3;
            blocked[i][j] = a == b || (a % 3 == b % 3 && phase2Moves[i] >= phase2Moves[j]);
        }
    }
    return blocked;
}();

} // namespace cubie
