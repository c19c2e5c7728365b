#pragma once

#include <array>
#include <string_view>

// The 36 moves of the 4x4 solver, numbered 3 * axis + power with axes U R F D L B Uw Rw Fw Dw Lw Bw and
// powers quarter, half, counter-quarter; the move-order rule and the phase move lists.
namespace four::Moves {

inline constexpr int kMoveCount = 36;
inline constexpr int kPhase1MoveCount = 27;
inline constexpr int kPhase2MoveCount = 28;
inline constexpr int kPhase2SearchMoves = 23;
inline constexpr int kPhase3MoveCount = 20;
inline constexpr int kPhase3SearchMoves = 17;

inline constexpr std::array<std::string_view, kMoveCount> move2str{
    "U",  "U2",  "U'",  "R",  "R2",  "R'",  "F",  "F2",  "F'",  "D",  "D2",  "D'",
    "L",  "L2",  "L'",  "B",  "B2",  "B'",  "Uw", "Uw2", "Uw'", "Rw", "Rw2", "Rw'",
    "Fw", "Fw2", "Fw'", "Dw", "Dw2", "Dw'", "Lw", "Lw2", "Lw'", "Bw", "Bw2", "Bw'"};

inline constexpr std::array<int, kPhase2MoveCount> move2std{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 25, 28, 30, 31, 32, 34};
inline constexpr std::array<int, kPhase3MoveCount> move3std{0,  1,  2,  4,  6,  7,  8,  9,  10, 11,
                                                            13, 15, 16, 17, 19, 22, 25, 28, 31, 34};

// Move j may not follow move i: same axis, or parallel layers in descending order.
constexpr bool blocked(int i, int j) {
    return i / 3 == j / 3 || (i / 3 % 3 == j / 3 % 3 && j < i);
}

// Rows [previous][next] over a move list; the extra last row stands for "no previous move".
template <std::size_t N> constexpr auto orderTable(const std::array<int, N>& list) {
    std::array<std::array<bool, N>, N + 1> t{};
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j)
            t[i][j] = blocked(list[i], list[j]);
    return t;
}

// For each list position j, the last position m >= j such that every position from j to m is blocked
// after the move at j: a search that rejects position j goes on after it.
template <std::size_t N> constexpr auto skipTable(const std::array<int, N>& list) {
    std::array<int, N> skip{};
    for (std::size_t j = 0; j < N; ++j) {
        std::size_t m = j;
        while (m + 1 < N && blocked(list[j], list[m + 1]))
            ++m;
        skip[j] = static_cast<int>(m);
    }
    return skip;
}

inline constexpr auto ckmv2 = orderTable(move2std);
inline constexpr auto ckmv3 = orderTable(move3std);
inline constexpr auto skipAxis2 = skipTable(move2std);
inline constexpr auto skipAxis3 = skipTable(move3std);

} // namespace four::Moves
