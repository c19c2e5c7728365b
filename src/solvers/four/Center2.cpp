/*
 * Splits the phase-2 centres into two numbers, one for positions 0-15 and one for positions 16-23
 * with the parity, each with its own move table. A table row is made by unpacking a number,
 * applying a real move and ranking the result. initPrun() joins the two numbers in one distance
 * table, so it must follow initRL() and initMove().
 */
#include "solvers/four/Center2.h"

#include "solvers/four/Moves.h"
#include "solvers/four/Util.h"

#include <algorithm>

namespace four {

namespace {

// The R/L arrangements phase 3 can finish, all with even wing parity.
constexpr int kGoalRl[6]{0, 18, 28, 46, 54, 56};
constexpr int kMaxPrunDepth = 9;

// Only whether an entry differs from the last one counts, so exchanging the two values leaves the
// rank unchanged and halves the range: C(15, 8) = 6435 for ct, C(7, 4) = 35 for rl. Exactly r
// entries must differ.
int rank(const int8_t* arr, int last, int r) {
    int idx = 0;
    for (int i = last - 1; i >= 0; --i)
        if (arr[i] != arr[last])
            idx += Util::binomial[i][r--];
    return idx;
}

void unrank(int8_t* arr, int last, int r, int idx) {
    arr[last] = 0;
    for (int i = last - 1; i >= 0; --i) {
        arr[i] = r > 0 && idx >= Util::binomial[i][r];
        if (arr[i])
            idx -= Util::binomial[i][r--];
    }
}

} // namespace

void Center2::set(const CenterCube& c, int edgeParity) {
    for (int i = 0; i < 16; ++i)
        ct[i] = c.ct[i] % 3;
    for (int i = 0; i < 8; ++i)
        rl[i] = c.ct[16 + i];
    parity = edgeParity;
}

int Center2::getct() const {
    return rank(ct, 15, 8);
}
void Center2::setct(int idx) {
    unrank(ct, 15, 8, idx);
}
int Center2::getrl() const {
    return rank(rl, 7, 4) * 2 + parity;
}
// The parity is the low bit: 19 means odd parity with arrangement 9.
void Center2::setrl(int idx) {
    parity = idx & 1;
    unrank(rl, 7, 4, idx >> 1);
}

void Center2::move(int m) {
    // The quarter turns of Rw and Lw are the only phase-2 moves that change the wing parity.
    if (m == 21 || m == 23 || m == 30 || m == 32)
        parity ^= 1;
    int8_t all[24];
    std::copy(ct, ct + 16, all);
    std::copy(rl, rl + 8, all + 16);
    CenterCube::moveCentres(all, m);
    std::copy(all, all + 16, ct);
    std::copy(all + 16, all + 24, rl);
}

void Center2::initRL() {
    Center2 c;
    for (int i = 0; i < kRlCount; ++i)
        for (int k = 0; k < Moves::kPhase2MoveCount; ++k) {
            // Reloaded for each move because move() overwrites it. ct keeps leftovers, which is
            // harmless only while no listed move carries centres between positions 0-15 and 16-23.
            c.setrl(i);
            c.move(Moves::move2std[k]);
            center2RlMove[i][k] = static_cast<uint16_t>(c.getrl());
        }
}

void Center2::initMove() {
    Center2 c;
    for (int i = 0; i < kCtCount; ++i)
        for (int k = 0; k < Moves::kPhase2MoveCount; ++k) {
            c.setct(i);
            c.move(Moves::move2std[k]);
            center2CtMove[i][k] = static_cast<uint16_t>(c.getct());
        }
}

void Center2::initPrun() {
    std::fill(center2Prun, center2Prun + kPrunSize, -1);
    // These indices all have ct 0, where positions 0-7 differ from position 15. Entries still at
    // -1 after the last pass are farther than kMaxPrunDepth.
    for (const int rl : kGoalRl)
        center2Prun[rl] = 0;
    for (int depth = 0; depth < kMaxPrunDepth; ++depth)
        for (int i = 0; i < kPrunSize; ++i) {
            if (center2Prun[i] != depth)
                continue;
            const int ct = i / kRlCount, rl = i % kRlCount;
            for (int k = 0; k < Moves::kPhase2SearchMoves; ++k) {
                const int j = center2CtMove[ct][k] * kRlCount + center2RlMove[rl][k];
                if (center2Prun[j] == -1)
                    center2Prun[j] = static_cast<int8_t>(depth + 1);
            }
        }
}

} // namespace four
