#pragma once

#include <array>
#include <string_view>

// Names of the eighteen face turns, 3 * axis (U R F D L B) + power, and how a turn found on one of the
// six start states of a two-phase search reads on the cube that was given.
namespace cubie {

inline constexpr std::array<std::string_view, 18> kFaceTurnNames{
    "U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'", "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};

// [k][m]: the turn of the given cube that turn m of start state k stands for. States 0-2 are the cube
// turned 0, 1 and 2 thirds about the URF-DBL diagonal, states 3-5 the same for the inverse cube.
inline constexpr int urfMoveMap[6][18]{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                       {6, 7, 8, 0, 1, 2, 3, 4, 5, 15, 16, 17, 9, 10, 11, 12, 13, 14},
                                       {3, 4, 5, 6, 7, 8, 0, 1, 2, 12, 13, 14, 15, 16, 17, 9, 10, 11},
                                       {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 17, 16, 15},
                                       {8, 7, 6, 2, 1, 0, 5, 4, 3, 17, 16, 15, 11, 10, 9, 14, 13, 12},
                                       {5, 4, 3, 8, 7, 6, 2, 1, 0, 14, 13, 12, 17, 16, 15, 11, 10, 9}};

} // namespace cubie
