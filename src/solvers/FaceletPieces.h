#pragma once

#include "solvers/CubiePieces.h"

#include <string>
#include <string_view>

// Conversion between the 54 facelets of a 3x3 cube (faces U R F D L B, nine each, read row by row) and its
// pieces.
namespace cubie {

inline constexpr int kFacelets = 54;

// Colour letters in colour-number order.
inline constexpr std::string_view kFaceLetters = "URFDLB";

// The facelets of each corner, starting on U or D, and of each edge, starting on U or D (F or B for the
// slice edges).
inline constexpr int cornerFaceletIndex[8][3]{{8, 9, 20},   {6, 18, 38},  {0, 36, 47},  {2, 45, 11},
                                              {29, 26, 15}, {27, 44, 24}, {33, 53, 42}, {35, 17, 51}};
inline constexpr int edgeFaceletIndex[12][2]{{5, 10},  {7, 19},  {3, 37},  {1, 46},  {32, 16}, {28, 25},
                                             {30, 43}, {34, 52}, {23, 12}, {21, 41}, {50, 39}, {48, 14}};

// Colour numbers 0-5 of the 54 facelets in, pieces out. Every field is overwritten; a piece whose
// stickers match no real piece is left at -1, so verify() rejects the cube.
void toCubieCube(const int* f, CubiePieces& cc);
// The 54 letters of kFaceLetters that the cube shows.
std::string toFaceCube(const CubiePieces& cc);

} // namespace cubie
