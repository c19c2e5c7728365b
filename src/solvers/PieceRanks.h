#pragma once

#include <array>

// Ranks of permutations and combinations of cube pieces, and the small constant tables they are computed
// with. Both two-phase solvers index their tables by these ranks, so they share one definition: a change
// here changes both table layouts at once. The tables are computed at compile time and need no set-up.
namespace cubie {

inline constexpr int kBinomialSize = 25;

inline constexpr auto binomial = [] {
    std::array<std::array<int, kBinomialSize>, kBinomialSize> c{};
    for (int n = 0; n < kBinomialSize; ++n) {
        c[n][0] = c[n][n] = 1;
        for (int k = 1; k < n; ++k) {
            c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
        }
    }
    return c;
}();

inline constexpr std::array<int, 13> factorial{1,    1,     2,      6,       24,       120,      720,
                                               5040, 40320, 362880, 3628800, 39916800, 479001600};

// The permutation of n distinct values 0..n-1 with rank idx, each place counting the smaller values after
// it.
constexpr void setNPerm(int* arr, int idx, int n) {
    arr[n - 1] = 0;
    for (int i = n - 2; i >= 0; --i) {
        arr[i] = idx % (n - i);
        idx /= n - i;
        for (int j = i + 1; j < n; ++j) {
            if (arr[j] >= arr[i]) {
                ++arr[j];
            }
        }
    }
}

constexpr int getNPerm(const int* arr, int n) {
    int idx = 0;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j) {
            if (arr[j] < arr[i]) {
                ++smaller;
            }
        }
        idx = idx * (n - i) + smaller;
    }
    return idx;
}

constexpr int get8Perm(const int* arr) {
    return getNPerm(arr, 8);
}
constexpr void set8Perm(int* arr, int idx) {
    setNPerm(arr, idx, 8);
}

// Parity of the permutation of n values with rank idx.
constexpr int getNParity(int idx, int n) {
    int p = 0;
    for (int k = 2; k <= n; ++k) {
        p ^= idx % k;
        idx /= k;
    }
    return p & 1;
}

// [i][j]: the rank of the product of the 4-permutations of ranks i and j (j applied first to places).
inline constexpr auto perm4Product = [] {
    std::array<std::array<int, 24>, 24> product{};
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 24; ++j) {
            int a[4]{};
            int b[4]{};
            int c[4]{};
            setNPerm(a, i, 4);
            setNPerm(b, j, 4);
            for (int k = 0; k < 4; ++k) {
                c[k] = a[b[k]];
            }
            product[i][j] = getNPerm(c, 4);
        }
    }
    return product;
}();

// Combination coordinate of the edge group (e & 12) == mask over the twelve places: bits 0-8 the places
// (494 - sum of binomials), bits 9 and up the order of the four group edges.
int getComb(const int* arr, int mask);
void setComb(int* arr, int idx, int mask);

} // namespace cubie
