#pragma once

#include "solvers/FaceletPieces.h"
#include "solvers/PhaseTwoMoves.h"
#include "solvers/PieceRanks.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stateless helpers of the second two-phase solver and the 4x4 pieces: facelet <-> cubie conversion,
// permutation and combination ranks, parity, the 4-cycle used by every 4x4 turn, and move-text parsing.
// The conversion, the ranks and their tables are the ones both two-phase solvers share, computed at
// compile time, so nothing here needs an initialisation step, whichever solver runs first.
namespace four {

namespace Util {

inline constexpr int kFaceletCount = cubie::kFacelets;
inline constexpr int kNoPreviousPhase2Move = cubie::kNoPhase2Move;

using cubie::binomial;
using cubie::cornerFaceletIndex;
using cubie::edgeFaceletIndex;
using cubie::factorial;
using cubie::get8Perm;
using cubie::getComb;
using cubie::getNParity;
using cubie::getNPerm;
using cubie::kBinomialSize;
using cubie::kFaceLetters;
using cubie::perm4Product;
using cubie::phase2MoveBlocked;
using cubie::phase2MoveIndex;
using cubie::phase2Moves;
using cubie::set8Perm;
using cubie::setComb;
using cubie::setNPerm;
using cubie::toCubieCube;
using cubie::toFaceCube;

// Inversion count mod 2.
template <typename T> int parity(const T* arr, int n) {
    int p = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            p ^= arr[j] < arr[i];
    return p;
}

// Kind 0 moves a's entry to b, b's to c, c's to d, d's to a; kind 1 swaps a<->c and b<->d; kind 2 is the
// backward cycle; other kinds leave the array alone.
template <typename T> void swap(T* arr, int a, int b, int c, int d, int kind) {
    T t;
    switch (kind) {
    case 0:
        t = arr[d], arr[d] = arr[c], arr[c] = arr[b], arr[b] = arr[a], arr[a] = t;
        break;
    case 1:
        t = arr[a], arr[a] = arr[c], arr[c] = t;
        t = arr[b], arr[b] = arr[d], arr[d] = t;
        break;
    case 2:
        t = arr[a], arr[a] = arr[b], arr[b] = arr[c], arr[c] = arr[d], arr[d] = t;
        break;
    default:
        break;
    }
}

// Move text -> 36-move numbers. A blank closes an open move only, so separators and runs of blanks
// never add turns.
std::vector<int> tomove(std::string_view s);

} // namespace Util
} // namespace four
