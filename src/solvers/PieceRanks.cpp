#include "solvers/PieceRanks.h"

#include <bit>

namespace cubie {

int getComb(const int* arr, int mask) {
    int sum = 0;
    int order = 0;
    int r = 4;
    unsigned seen = 0;
    for (int place = 11; place >= 0; --place) {
        const int e = arr[place];
        if ((e & 12) != mask) {
            continue;
        }
        const int n = e & 3;
        const unsigned higherUnseen = 0xFu & ~((2u << n) - 1) & ~seen;
        sum += binomial[place][r];
        order = order * r + std::popcount(higherUnseen);
        seen |= 1u << n;
        --r;
    }
    return order << 9 | (494 - sum);
}

void setComb(int* arr, int idx, int mask) {
    int sum = 494 - (idx & 511);
    int order = idx >> 9;
    int r = 4;
    int fill = 11;
    unsigned unseen = 0xF;
    for (int place = 11; place >= 0; --place) {
        // r stops at 0: a rank whose place sum is no sum of four binomials must not read factorial[-1].
        if (r > 0 && sum >= binomial[place][r]) {
            sum -= binomial[place][r];
            // Digit d picks the unseen group number with exactly d unseen numbers above it.
            int digit = order / factorial[r - 1];
            order %= factorial[r - 1];
            int n = 3;
            for (;; --n) {
                if ((unseen >> n & 1u) != 0 && digit-- == 0) {
                    break;
                }
            }
            unseen &= ~(1u << n);
            arr[place] = mask | n;
            --r;
        } else {
            while ((fill & 12) == mask) {
                --fill;
            }
            arr[place] = fill--;
        }
    }
}

} // namespace cubie
