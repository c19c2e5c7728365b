#pragma once

#include "solvers/FaceletPieces.h"
#include "solvers/PhaseTwoMoves.h"
#include "solvers/PieceRanks.h"
#include "solvers/TPCubieCube.h"

#include <array>
#include <string>

// Stateless helpers of the two-phase solver: facelet <-> cubie conversion, permutation and combination
// ranks, parity, and the small constant tables every other two-phase table is built from. They are the
// piece arithmetic both two-phase solvers share, under the names this solver's code uses.
class TPUtil {
public:
    // Face and colour numbers, in the order of the facelet string.
    enum Face { U = 0, R = 1, F = 2, D = 3, L = 4, B = 5 };
    static constexpr int kFacelets = cubie::kFacelets;

    static constexpr const auto& cornerFaceletIndex = cubie::cornerFaceletIndex;
    static constexpr const auto& edgeFaceletIndex = cubie::edgeFaceletIndex;
    static constexpr const auto& phase2Moves = cubie::phase2Moves;
    static constexpr int kNoPhase2Move = cubie::kNoPhase2Move;

    // Colour numbers 0-5 of the 54 facelets in, pieces out. Every field of the cube is overwritten; a piece
    // whose stickers match no real piece is left at -1 for verify() to find.
    static void toCubieCube(const std::array<int, kFacelets>& f, TPCubieCube& cc) {
        cubie::toCubieCube(f.data(), cc);
    }
    // The 54 letters of "URFDLB" that the cube shows.
    static std::string toFaceCube(const TPCubieCube& cc) { return cubie::toFaceCube(cc); }

    static constexpr auto& set8Perm = cubie::set8Perm;
    static constexpr auto& get8Perm = cubie::get8Perm;
    static constexpr auto& setNPerm = cubie::setNPerm;
    static constexpr auto& getNPerm = cubie::getNPerm;
    static constexpr auto& getNParity = cubie::getNParity;
    static constexpr auto& getComb = cubie::getComb;
    static constexpr auto& setComb = cubie::setComb;

    static constexpr const auto& phase2MoveIndex = cubie::phase2MoveIndex;
    static constexpr const auto& phase2MoveBlocked = cubie::phase2MoveBlocked;
    static constexpr const auto& binomial = cubie::binomial;
    static constexpr const auto& factorial = cubie::factorial;
    static constexpr const auto& perm4Product = cubie::perm4Product;
};
