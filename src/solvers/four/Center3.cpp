/*
 * Packs the phase-3 centres and a parity bit into one number, then tabulates how the moves change
 * it and how far each value is from 0. initCent3() has to run first, since getct() relies on its
 * index; initMove() comes next and initPrun() last.
 */
#include "solvers/four/Center3.h"

#include "solvers/four/Moves.h"
#include "solvers/four/Util.h"

#include <algorithm>
#include <stdexcept>

namespace four {

namespace {

// The R/L arrangements that phase 3 can meet.
constexpr int kRlList[12]{0, 9, 14, 23, 27, 28, 41, 42, 46, 55, 60, 69};
constexpr int kMaxPrunDepth = 10;
constexpr int kFirstWideHalfTurn = 14;

int rank(const int8_t* arr, int from, int against) {
    int idx = 0, r = 4;
    for (int i = from; i >= 0; --i)
        if (arr[i] != against)
            idx += Util::binomial[i][r--];
    return idx;
}

void unrank(int8_t* arr, int from, int idx) {
    int r = 4;
    for (int i = from; i >= 0; --i) {
        arr[i] = r > 0 && idx >= Util::binomial[i][r];
        if (arr[i])
            idx -= Util::binomial[i][r--];
    }
}

} // namespace

void Center3::set(const CenterCube& c, int edgeParity) {
    const int x1 = c.ct[0] % 3, x2 = c.ct[8] % 3, x3 = c.ct[16] % 3;
    // Comes out 0 when the pairs at positions 0, 8 and 16 are in the order 0, 2, 1 or a cyclic
    // shift of it, and 1 when two pairs are exchanged. With 2, 0, 1 only the middle comparison
    // holds, so a is 1 and both the rl bits and the parity are flipped.
    const int a = (x3 < x2) ^ (x2 < x1) ^ (x3 >= x1);
    for (int i = 0; i < 8; ++i) {
        ud[i] = (c.ct[i] / 3) ^ 1;
        fb[i] = (c.ct[8 + i] / 3) ^ 1;
        rl[i] = a ^ (c.ct[16 + i] / 3) ^ 1;
    }
    parity = edgeParity ^ a;
}

int Center3::getct() const {
    const int u = rank(ud, 6, ud[7]);
    const int f = rank(fb, 6, fb[7]);
    // rl is measured against the last entries of ud and fb, because their own ranks ignore which
    // of the two values is which.
    const int k = center3RlIndex[rank(rl, 7, ud[7] ^ fb[7])];
    if (k < 0)
        throw std::logic_error("R/L centres outside the phase-3 set");
    // For u = 1, f = 2, k = 3 and odd parity this is 1 + 2 * (12 * 37 + 3) = 895, and setct()
    // recovers the same four parts.
    return parity + 2 * (12 * (35 * u + f) + k);
}

void Center3::setct(int idx) {
    parity = idx & 1;
    idx >>= 1;
    unrank(rl, 7, kRlList[idx % 12]);
    const int u = idx / 420;
    const int f = idx / 12 - 35 * u;
    // With both last entries 0 the reference for rl is 0 too, so the unpacked rl needs no
    // adjustment.
    ud[7] = 0;
    fb[7] = 0;
    unrank(ud, 6, u);
    unrank(fb, 6, f);
}

void Center3::move(int i) {
    // The test uses the list number i, not the standard move number that moveCentres() receives.
    if (i >= kFirstWideHalfTurn)
        parity ^= 1;
    int8_t all[24];
    std::copy(ud, ud + 8, all);
    std::copy(fb, fb + 8, all + 8);
    std::copy(rl, rl + 8, all + 16);
    CenterCube::moveCentres(all, Moves::move3std[i]);
    std::copy(all, all + 8, ud);
    std::copy(all + 8, all + 16, fb);
    std::copy(all + 16, all + 24, rl);
}

void Center3::initCent3() {
    // The array starts out zeroed, which would read as a valid index, so arrangements outside the
    // list need an explicit -1.
    std::fill(center3RlIndex, center3RlIndex + 70, -1);
    for (int i = 0; i < 12; ++i)
        center3RlIndex[kRlList[i]] = i;
}

void Center3::initMove() {
    Center3 c;
    for (int i = 0; i < kCount; ++i)
        for (int k = 0; k < Moves::kPhase3MoveCount; ++k) {
            c.setct(i);
            c.move(k);
            center3Move[i][k] = static_cast<uint16_t>(c.getct());
        }
}

void Center3::initPrun() {
    std::fill(center3Prun, center3Prun + kCount, -1);
    // Coordinate 0 is the goal only while kRlList begins with 0.
    center3Prun[0] = 0;
    for (int depth = 0; depth < kMaxPrunDepth; ++depth)
        for (int i = 0; i < kCount; ++i) {
            if (center3Prun[i] != depth)
                continue;
            for (int k = 0; k < Moves::kPhase3SearchMoves; ++k) {
                const int j = center3Move[i][k];
                if (center3Prun[j] == -1)
                    center3Prun[j] = static_cast<int8_t>(depth + 1);
            }
        }
}

} // namespace four
