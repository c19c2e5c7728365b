/*
 * Turns the pairing of the wings into a number, applies moves to it and builds the pruning table
 * over it. A state is two arrays, edge and edgeo; std() renames the wings so that edgeo is the
 * identity, and the rank is then read from edge alone. createPrun() and neighbour() need the
 * tables of both initMvrot() and initRaw2Sym(). Table lookups in getmvrot() give the coordinate
 * after a move and a rotation without moving an object.
 */
#include "solvers/four/Edge3.h"

#include "solvers/four/Moves.h"
#include "solvers/four/Util.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace four {

namespace {

// Edge-cube position of first-half position i (second half: + 12).
constexpr int kHalfPosition[12]{0, 2, 4, 6, 1, 3, 7, 5, 8, 9, 10, 11};
// Place weights (11 - i)! / 2 of the raw coordinate.
constexpr int kHalfFactorial[13]{1, 1, 1, 3, 12, 60, 360, 2520, 20160, 181440, 1814400, 19958400, 239500800};
// Symmetry that brings step j's state back to its class representative.
constexpr int kStepInverse[8]{0, 1, 6, 3, 4, 5, 2, 7};
// createPrun() expands depths 0 to 8, so 9 is the deepest distance stored; what is left at 3
// counts as kUnreached.
constexpr int kMaxPrunDepth = 9;
constexpr int kMaxWalk = 20;

// Bit counts of 12-bit masks: the ranking runs in the innermost search loop, on machines without a
// population-count instruction too.
constexpr auto kBitCount = [] {
    std::array<uint8_t, 4096> counts{};
    for (int i = 0; i < 4096; ++i)
        counts[i] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(i)));
    return counts;
}();

// Ranks the first n labels as digits with bases 12, 11, 10 and so on; a digit counts the unused
// labels below the current one. Labels 2, 0 give 2, then 2 * 11 + 0 = 22. Labels must be distinct
// and in 0-11. Four places rank below 11880, ten below 239500800.
int rankDigits(const int* labels, int n) {
    int idx = 0, unused = 0xfff;
    for (int i = 0; i < n; ++i) {
        const int v = labels[i];
        idx = idx * (12 - i) + kBitCount[unused & ((1 << v) - 1)];
        unused &= ~(1 << v);
    }
    return idx;
}

} // namespace

Edge3::Edge3() {
    std::iota(edge, edge + 12, 0);
    std::iota(edgeo, edgeo + 12, 0);
    std::iota(temp, temp + 12, 0);
}

// Writes each first-half wing as the place of its partner in the second half, so edge[i] == i
// means that place i is paired.
int Edge3::setEdgeCube(const EdgeCube& c) {
    int second[12], first[12];
    int seen = 0;
    for (int i = 0; i < 12; ++i) {
        second[i] = c.ep[kHalfPosition[i] + 12] % 12;
        first[i] = c.ep[kHalfPosition[i]] % 12;
        seen |= 1 << second[i];
        temp[second[i]] = i;
    }
    if (seen != 0xfff)
        throw std::logic_error("wing pairing needs twelve different edges");
    for (int i = 0; i < 12; ++i) {
        edge[i] = temp[first[i]];
        edgeo[i] = i;
    }
    isStd = true;
    return 1 ^ Util::parity(second, 12);
}

// Renames the wings without changing which ones are paired. temp is left as the inverse of the old
// edgeo, and initMvrot() reads it from there.
void Edge3::std() {
    for (int i = 0; i < 12; ++i)
        temp[edgeo[i]] = i;
    for (int i = 0; i < 12; ++i) {
        edge[i] = temp[edge[i]];
        edgeo[i] = i;
    }
    isStd = true;
}

int Edge3::get(int n) {
    if (!isStd)
        std();
    return rankDigits(edge, n);
}

// Inverse of get(10). Ten digits fix ten places, and the last two labels go in the order that
// makes the permutation even. For idx = 1 only the tenth digit is 1: edge[9] is 10, parity is 1,
// and the last two places hold 11 and 9.
void Edge3::set(int idx) {
    int remaining[12];
    std::iota(remaining, remaining + 12, 0);
    int parity = 0;
    for (int i = 0; i < 10; ++i) {
        const int weight = kHalfFactorial[11 - i];
        const int digit = idx / weight;
        idx %= weight;
        parity ^= digit & 1;
        edge[i] = remaining[digit];
        std::copy(remaining + digit + 1, remaining + 12 - i, remaining + digit);
    }
    edge[10] = remaining[parity];
    edge[11] = remaining[parity ^ 1];
    std::iota(edgeo, edgeo + 12, 0);
    isStd = true;
}

// The first four places alone select the class and the symmetry that leads to its representative;
// the low part is read after that turn. The object stays rotated, so a caller that also wants
// get(10) of the original state must take it first.
int Edge3::getsym() {
    const int s = edge3RawToSym[get(4)];
    rotate(s & 7);
    return get(10) % kLowCount + (s >> 3) * kLowCount;
}

void Edge3::circle(int a, int b, int c, int d) {
    Util::swap(edge, a, b, c, d, 0);
    Util::swap(edgeo, a, b, c, d, 0);
}

void Edge3::swap(int a, int b, int c, int d) {
    std::swap(edge[a], edge[b]);
    std::swap(edge[c], edge[d]);
    std::swap(edgeo[a], edgeo[b]);
    std::swap(edgeo[c], edgeo[d]);
}

void Edge3::swapx(int x, int y) {
    std::swap(edge[x], edgeo[y]);
}

void Edge3::circlex(int a, int b, int c, int d) {
    const int t = edgeo[d];
    edgeo[d] = edge[c];
    edge[c] = edgeo[b];
    edgeo[b] = edge[a];
    edge[a] = t;
}

// Changes edge and edgeo in step. Moves 14-19 swap one pair inside each array and then share the
// case of their face's half turn.
void Edge3::move(int i) {
    isStd = false;
    // The wide half turns also exchange one pair of wings between the halves.
    switch (i) {
    case 14:
        std::swap(edge[9], edge[11]), std::swap(edgeo[8], edgeo[10]);
        break;
    case 15:
        std::swap(edge[1], edge[3]), std::swap(edgeo[0], edgeo[2]);
        break;
    case 16:
        std::swap(edge[5], edge[7]), std::swap(edgeo[4], edgeo[6]);
        break;
    case 17:
        std::swap(edge[8], edge[10]), std::swap(edgeo[9], edgeo[11]);
        break;
    case 18:
        std::swap(edge[0], edge[2]), std::swap(edgeo[1], edgeo[3]);
        break;
    case 19:
        std::swap(edge[4], edge[6]), std::swap(edgeo[5], edgeo[7]);
        break;
    default:
        break;
    }
    switch (i) {
    case 0:
        circle(0, 4, 1, 5);
        break;
    case 1:
    case 14:
        swap(0, 1, 4, 5);
        break;
    case 2:
        circle(0, 5, 1, 4);
        break;
    case 3:
    case 15:
        swap(5, 6, 10, 11);
        break;
    case 4:
        circle(0, 11, 3, 8);
        break;
    case 5:
    case 16:
        swap(0, 3, 11, 8);
        break;
    case 6:
        circle(0, 8, 3, 11);
        break;
    case 7:
        circle(2, 7, 3, 6);
        break;
    case 8:
    case 17:
        swap(2, 3, 7, 6);
        break;
    case 9:
        circle(2, 6, 3, 7);
        break;
    case 10:
    case 18:
        swap(4, 7, 8, 9);
        break;
    case 11:
        circle(1, 9, 2, 10);
        break;
    case 12:
    case 19:
        swap(1, 2, 9, 10);
        break;
    case 13:
        circle(1, 10, 2, 9);
        break;
    default:
        break;
    }
}

// rot(0) is Uw2 and Dw2 together, a half turn of the whole cube. rot(1) and rot(2) each carry
// every wing into the other array, so only the two together bring the halves back to their own
// arrays.
void Edge3::rot(int r) {
    static constexpr int kCross[6][4]{{11, 5, 10, 6}, {5, 10, 6, 11}, {1, 2, 3, 0},
                                      {4, 9, 7, 8},   {8, 4, 9, 7},   {0, 1, 2, 3}};
    static constexpr int kMirror[12][2]{{4, 5},  {5, 4},  {11, 8}, {8, 11}, {7, 6}, {6, 7},
                                        {9, 10}, {10, 9}, {1, 1},  {0, 0},  {3, 3}, {2, 2}};
    isStd = false;
    switch (r) {
    case 0:
        move(14);
        move(17);
        break;
    case 1:
        for (const auto& c : kCross)
            circlex(c[0], c[1], c[2], c[3]);
        break;
    case 2:
        for (const auto& p : kMirror)
            swapx(p[0], p[1]);
        break;
    default:
        break;
    }
}

void Edge3::rotate(int n) {
    while (n > 1) {
        rot(1);
        rot(2);
        n -= 2;
    }
    if (n == 1)
        rot(0);
}

// The row is 8 * move + rotation. Labels are fetched from their source places and renamed as std()
// would do, so ep must be in standard form.
int Edge3::getmvrot(const int* ep, int row, int n) {
    int labels[12];
    for (int i = 0; i < n; ++i)
        labels[i] = edge3MoveRotLabel[row][ep[edge3MoveRotPos[row][i]]];
    return rankDigits(labels, n);
}

int Edge3::neighbour(int k) const {
    const int s = edge3RawToSym[getmvrot(edge, 8 * k, 4)];
    return getmvrot(edge, 8 * k + (s & 7), 10) % kLowCount + (s >> 3) * kLowCount;
}

void Edge3::initMvrot() {
    Edge3 e;
    for (int m = 0; m < Moves::kPhase3MoveCount; ++m)
        for (int r = 0; r < 8; ++r) {
            e.set(0);
            e.move(m);
            e.rotate(r);
            std::copy(e.edge, e.edge + 12, edge3MoveRotPos[8 * m + r]);
            e.std();
            std::copy(e.temp, e.temp + 12, edge3MoveRotLabel[8 * m + r]);
        }
}

void Edge3::initRaw2Sym() {
    std::vector<bool> reached(kFirstFourCount);
    Edge3 e;
    int count = 0;
    for (int i = 0; i < kFirstFourCount; ++i) {
        if (reached[i])
            continue;
        e.set(i * kLowCount);
        // Step j sees the state after rotate(j), because the second rot(0) of a pair undoes the
        // first. Rotations 2 and 6 undo each other, which is why kStepInverse exchanges them.
        for (int j = 0; j < 8; ++j) {
            const int idx = e.get(4);
            if (idx == i)
                edge3SelfSymmetry[count] |= 1 << j;
            reached[idx] = true;
            edge3RawToSym[idx] = static_cast<uint16_t>(count << 3 | kStepInverse[j]);
            e.rot(0);
            if (j % 2 == 1) {
                e.rot(1);
                e.rot(2);
            }
        }
        edge3SymToRaw[count++] = static_cast<uint16_t>(i);
    }
    if (count != kClassCount)
        throw std::logic_error("unexpected number of wing classes");
}

void Edge3::createPrun() {
    // All bits set means unreached. setPruning() works by XOR and is right only on an entry that
    // still holds 3, hence the test before each later write.
    std::fill(std::begin(edge3Prun), std::end(edge3Prun), 0xffffffffu);
    setPruning(0, 0);
    Edge3 e;
    for (int depth = 0; depth < kMaxPrunDepth; ++depth) {
        const int residue = depth % 3, next = (depth + 1) % 3;
        for (int i = 0; i < kSymIndexCount; ++i) {
            if ((i & 15) == 0 && edge3Prun[i >> 4] == 0xffffffffu) {
                i += 15;
                continue;
            }
            // Entries of three levels earlier share this residue; expanding them again adds
            // nothing, since their neighbours are already set.
            if (getPruning(i) != residue)
                continue;
            e.set(i % kLowCount + edge3SymToRaw[i / kLowCount] * kLowCount);
            for (int k = 0; k < Moves::kPhase3SearchMoves; ++k) {
                const int s = edge3RawToSym[getmvrot(e.edge, 8 * k, 4)];
                const int idx = getmvrot(e.edge, 8 * k + (s & 7), 10) % kLowCount + (s >> 3) * kLowCount;
                if (getPruning(idx) != 3)
                    continue;
                setPruning(idx, next);
                // A representative that maps to itself under further symmetries gives one state
                // several indices in its class. Each of them must get the depth, or it would look
                // unreached.
                const int self = edge3SelfSymmetry[s >> 3];
                if (self == 1)
                    continue;
                Edge3 turned = e;
                turned.move(k);
                turned.rotate(s & 7);
                for (int j = 1; j < 8; ++j) {
                    if ((self >> j & 1) == 0)
                        continue;
                    Edge3 image = turned;
                    image.rotate(j);
                    const int idx2 = image.get(10) % kLowCount + (s >> 3) * kLowCount;
                    if (getPruning(idx2) == 3)
                        setPruning(idx2, next);
                }
            }
        }
    }
}

// Neighbours differ by at most one, so the residue decides between three depths. With
// neighbourDepth 5, stored 1 gives (1 - 5 + 16) % 3 = 0 and so depth 4; stored 2 gives 5 and
// stored 0 gives 6.
int Edge3::getprun(int index, int neighbourDepth) {
    const int stored = getPruning(index);
    if (stored == 3)
        return kUnreached;
    return neighbourDepth + ((stored - neighbourDepth + 16) % 3) - 1;
}

// Counts steps to index 0, each time taking a neighbour whose residue is one lower modulo 3. A
// neighbour at most one level away with that residue must be one level nearer.
int Edge3::getprun(int index) {
    if (getPruning(index) == 3)
        return kUnreached;
    Edge3 e;
    int depth = 0;
    while (index != 0) {
        if (depth == kMaxWalk)
            return kUnreached;
        const int want = (getPruning(index) + 2) % 3;
        e.set(index % kLowCount + edge3SymToRaw[index / kLowCount] * kLowCount);
        int k = 0;
        while (k < Moves::kPhase3SearchMoves && getPruning(e.neighbour(k)) != want)
            ++k;
        if (k == Moves::kPhase3SearchMoves)
            return kUnreached;
        index = e.neighbour(k);
        ++depth;
    }
    return depth;
}

} // namespace four
