/*
 * Numbers the ways to mark 8 of the 24 centre positions, groups those numbers into classes under
 * 48 whole-cube symmetries, and builds move and distance tables on the classes. The tables depend
 * on one another: initSym() fills the inverses that initSym2Raw() stores, createMoveTable() needs
 * the finished classes, and createPrun() walks the move table. The same array also carries
 * position labels or face colours while symmetries are compared, and get() has no meaning then.
 */
#include "solvers/four/Center1.h"

#include "solvers/four/Moves.h"
#include "solvers/four/Util.h"

#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace four {

namespace {

// Facelet face of each centre position, for the solved-frame test.
constexpr int kCentreFace[24]{0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 2, 2, 5, 5, 5, 5, 1, 1, 1, 1, 4, 4, 4, 4};
// Each position appears in exactly one pair, so swapping twice restores the array. The last four
// pairs exchange positions 16-19 with 20-23; the others stay within a face.
constexpr int kMirrorPairs[12][2]{{0, 1},   {2, 3},   {8, 9},   {10, 11}, {4, 5},   {6, 7},
                                  {12, 13}, {14, 15}, {16, 21}, {19, 22}, {17, 20}, {18, 23}};
constexpr int kUw = 18, kUw2 = 19, kRw = 21, kFw = 24, kDw3 = 29, kDw2 = 28, kLw3 = 32, kBw3 = 35;
constexpr int kMaxPrunDepth = 8;
constexpr int kForwardPrunDepth = 4;

// Distinct values make two results equal only if all 24 centres went to the same places.
Center1 labelled() {
    Center1 c;
    std::iota(c.ct, c.ct + 24, 0);
    return c;
}

} // namespace

Center1::Center1() {
    for (int i = 0; i < 8; ++i)
        ct[i] = 1;
}

Center1::Center1(const CenterCube& c, int urf) {
    for (int i = 0; i < 24; ++i)
        ct[i] = c.ct[i] % 3 == urf;
}

// Adds one binomial per mark from the top position down, r being the marks still to count. Marks
// on 0-7 give 0, since C(i, r) is 0 for r above i; moving the mark on 7 to 8 adds C(8, 8) and
// gives 1.
int Center1::get() const {
    int idx = 0, r = 8;
    for (int i = 23; i >= 0; --i)
        if (ct[i] == 1)
            idx += Util::binomial[i][r--];
    return idx;
}

// Greedy inverse of get(): the highest position whose binomial still fits in idx takes the next
// mark.
void Center1::set(int idx) {
    int r = 8;
    for (int i = 23; i >= 0; --i) {
        ct[i] = r > 0 && idx >= Util::binomial[i][r];
        if (ct[i])
            idx -= Util::binomial[i][r--];
    }
}

void Center1::rot(int r) {
    switch (r) {
    case 0:
        move(kUw2);
        move(kDw2);
        break;
    case 1:
        move(kRw);
        move(kLw3);
        break;
    case 2:
        for (const auto& p : kMirrorPairs)
            std::swap(ct[p[0]], ct[p[1]]);
        break;
    case 3:
        move(kUw);
        move(kDw3);
        move(kFw);
        move(kBw3);
        break;
    default:
        break;
    }
}

// rot(0) undoes itself, so two steps amount to one rot(1) and eight steps come back to the start
// before the mirror is applied. The mirror cancels after sixteen, and the third rot(3) closes the
// walk at 48.
void Center1::step(int t) {
    rot(0);
    if (t % 2 == 1)
        rot(1);
    if (t % 8 == 7)
        rot(2);
    if (t % 16 == 15)
        rot(3);
}

void Center1::rotate(int n) {
    for (int t = 0; t < n; ++t)
        step(t);
}

void Center1::initSym() {
    std::vector<Center1> syms(kSymCount);
    Center1 c = labelled();
    for (int s = 0; s < kSymCount; ++s) {
        syms[s] = c;
        c.step(s);
    }
    auto find = [&](const Center1& x) {
        for (int k = 0; k < kSymCount; ++k)
            if (syms[k] == x)
                return k;
        throw std::logic_error("centre symmetries are not closed");
    };
    for (int i = 0; i < kSymCount; ++i)
        for (int j = 0; j < kSymCount; ++j) {
            Center1 x = syms[i];
            x.rotate(j);
            sym48Product[i][j] = find(x);
            // Entry 0 was stored before any step and is the identity, so a product of 0 means j
            // undoes i.
            if (sym48Product[i][j] == 0)
                sym48Inverse[i] = j;
        }
    std::vector<Center1> moved(36, labelled());
    for (int m = 0; m < 36; ++m)
        moved[m].move(m);
    for (int i = 0; i < kSymCount; ++i)
        for (int j = 0; j < 36; ++j) {
            Center1 x = labelled();
            x.rotate(sym48Inverse[i]);
            x.move(j);
            x.rotate(i);
            int k = 0;
            while (k < 36 && !(moved[k] == x))
                ++k;
            if (k == 36)
                throw std::logic_error("a centre move has no symmetric image");
            sym48MoveMap[i][j] = k;
        }
    for (int i = 0; i < kSymCount; ++i) {
        Center1 x;
        x.rotate(i);
        sym48SolvedRaw[sym48Inverse[i]] = x.get();
    }
}

void Center1::initSym2Raw() {
    std::vector<bool> reached(kRawCount);
    Center1 c;
    int count = 0;
    for (int i = 0; i < kRawCount; ++i) {
        if (reached[i])
            continue;
        c.set(i);
        for (int k = 0; k < kSymCount; ++k) {
            const int r = c.get();
            reached[r] = true;
            // r lies k steps from the representative, so the inverse of k leads back to it. Six
            // bits hold a symmetry because 48 is below 64: class 2 with symmetry 5 packs to 133.
            // If r repeats, the last k wins.
            center1RawToSym[r] = count << 6 | sym48Inverse[k];
            c.step(k);
        }
        // The scan ascends, so a representative is the smallest raw value of its class, and class
        // 0 contains raw value 0.
        center1SymToRaw[count++] = i;
    }
    if (count != kClassCount)
        throw std::logic_error("unexpected number of centre classes");
}

void Center1::createMoveTable() {
    Center1 c, d;
    for (int i = 0; i < kClassCount; ++i) {
        c.set(center1SymToRaw[i]);
        for (int m = 0; m < 36; ++m) {
            d = c;
            d.move(m);
            center1SymMove[i][m] = d.getsym();
        }
    }
}

void Center1::createPrun() {
    std::fill(center1Prun, center1Prun + kClassCount, -1);
    center1Prun[0] = 0;
    for (int depth = 0; depth < kMaxPrunDepth; ++depth) {
        // Early levels expand the few classes just reached; later ones look from each unreached
        // class for a neighbour at this depth. Both give the same distances only if the move set
        // contains the inverse of each move.
        if (depth <= kForwardPrunDepth) {
            for (int i = 0; i < kClassCount; ++i) {
                if (center1Prun[i] != depth)
                    continue;
                for (int m = 0; m < Moves::kPhase1MoveCount; ++m) {
                    const int y = center1SymMove[i][m] >> 6;
                    if (center1Prun[y] == -1)
                        center1Prun[y] = static_cast<int8_t>(depth + 1);
                }
            }
        } else {
            for (int i = 0; i < kClassCount; ++i) {
                if (center1Prun[i] != -1)
                    continue;
                for (int m = 0; m < Moves::kPhase1MoveCount; ++m)
                    if (center1Prun[center1SymMove[i][m] >> 6] == depth) {
                        center1Prun[i] = static_cast<int8_t>(depth + 1);
                        break;
                    }
            }
        }
    }
}

int Center1::getSolvedSym(const CenterCube& cc) {
    Center1 c;
    std::copy(cc.ct, cc.ct + 24, c.ct);
    for (int s = 0; s < kSymCount; ++s) {
        bool solved = true;
        for (int i = 0; i < 24 && solved; ++i)
            solved = c.ct[i] == kCentreFace[i];
        if (solved)
            return s;
        c.step(s);
    }
    return -1;
}

} // namespace four
