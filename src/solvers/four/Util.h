#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stateless helpers of the second two-phase solver and the 4x4 pieces: facelet <-> cubie conversion,
// permutation and combination ranks, parity, the 4-cycle used by every 4x4 turn, and move-text parsing.
// The small tables are computed at compile time, so nothing here needs an initialisation step and
// every caller sees them filled, whichever solver runs first.
namespace four {

class CubieCube;

namespace Util {

inline constexpr int kBinomialSize = 25;
inline constexpr int kFaceletCount = 54;
inline constexpr int kNoPreviousPhase2Move = 10;

// Colour letters in colour-number order.
inline constexpr std::string_view kFaceLetters = "URFDLB";

inline constexpr auto binomial = [] {
    std::array<std::array<int, kBinomialSize>, kBinomialSize> c{};
    for (int n = 0; n < kBinomialSize; ++n) {
        c[n][0] = c[n][n] = 1;
        for (int k = 1; k < n; ++k)
            c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}();

inline constexpr std::array<int, 13> factorial{1,    1,     2,      6,       24,       120,      720,
                                               5040, 40320, 362880, 3628800, 39916800, 479001600};

// Phase-2 moves U U2 U' R2 F2 D D2 D' L2 B2 as 18-move numbers, and the inverse map.
inline constexpr std::array<int, 10> phase2Moves{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
inline constexpr auto phase2MoveIndex = [] {
    std::array<int, 18> idx{};
    idx.fill(-1);
    for (int i = 0; i < 10; ++i)
        idx[phase2Moves[i]] = i;
    return idx;
}();

// [previous][next]: same face, or opposite faces in descending order; row 10 is "no previous move".
inline constexpr auto phase2MoveBlocked = [] {
    std::array<std::array<bool, 10>, 11> blocked{};
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const int a = phase2Moves[i] / 3, b = phase2Moves[j] / 3;
            blocked[i][j] = a == b || (a % 3 == b % 3 && phase2Moves[i] >= phase2Moves[j]);
        }
    return blocked;
}();

constexpr void setNPerm(int* arr, int idx, int n) {
    arr[n - 1] = 0;
    for (int i = n - 2; i >= 0; --i) {
        arr[i] = idx % (n - i);
        idx /= n - i;
        for (int j = i + 1; j < n; ++j)
            if (arr[j] >= arr[i])
                ++arr[j];
    }
}

constexpr int getNPerm(const int* arr, int n) {
    int idx = 0;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j)
            if (arr[j] < arr[i])
                ++smaller;
        idx = idx * (n - i) + smaller;
    }
    return idx;
}

inline constexpr auto perm4Product = [] {
    std::array<std::array<int, 24>, 24> product{};
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) {
            int a[4]{}, b[4]{}, c[4]{};
            setNPerm(a, i, 4);
            setNPerm(b, j, 4);
            for (int k = 0; k < 4; ++k)
                c[k] = a[b[k]];
            product[i][j] = getNPerm(c, 4);
        }
    return product;
}();

// First facelet of each corner on U or D, of each edge on U/D (or F/B for slice edges).
inline constexpr int cornerFaceletIndex[8][3]{{8, 9, 20},   {6, 18, 38},  {0, 36, 47},  {2, 45, 11},
                                              {29, 26, 15}, {27, 44, 24}, {33, 53, 42}, {35, 17, 51}};
inline constexpr int edgeFaceletIndex[12][2]{{5, 10},  {7, 19},  {3, 37},  {1, 46},  {32, 16}, {28, 25},
                                             {30, 43}, {34, 52}, {23, 12}, {21, 41}, {50, 39}, {48, 14}};

// Move found in start state k -> move of the input cube.
inline constexpr int urfMoveMap[6][18]{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                       {6, 7, 8, 0, 1, 2, 3, 4, 5, 15, 16, 17, 9, 10, 11, 12, 13, 14},
                                       {3, 4, 5, 6, 7, 8, 0, 1, 2, 12, 13, 14, 15, 16, 17, 9, 10, 11},
                                       {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 17, 16, 15},
                                       {8, 7, 6, 2, 1, 0, 5, 4, 3, 17, 16, 15, 11, 10, 9, 14, 13, 12},
                                       {5, 4, 3, 8, 7, 6, 2, 1, 0, 14, 13, 12, 17, 16, 15, 11, 10, 9}};

inline int get8Perm(const int* arr) {
    return getNPerm(arr, 8);
}
inline void set8Perm(int* arr, int idx) {
    setNPerm(arr, idx, 8);
}
int getNParity(int idx, int n);

// Combination coordinate of the four edges e with (e & 12) == mask: order * 512 + (494 - place sum).
int getComb(const int* arr, int mask);
void setComb(int* arr, int idx, int mask);

// 54 colour numbers -> cubies. Every piece starts unset (-1), so an unmatched piece fails verify().
void toCubieCube(const int* f, CubieCube& cc);
std::string toFaceCube(const CubieCube& cc);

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
