/*
 * Turns 54 stickers into corner and edge pieces and back, and ranks permutations and edge
 * placements as the dense numbers that tables are indexed by. The set functions rebuild an array
 * from the rank that the get functions return. setupUtil fills the shared static tables and must
 * run before getComb or setComb, which read binomial and factorial; the conversions and plain
 * permutation ranks work without it.
 */
#include "solvers/TPUtil.h"

#include "solvers/TPCubieCube.h"

#include <bit>

// A facelet number divided by 9 gives its face. The U or D facelet leads each row and the other
// two follow clockwise, so corner orientation is counted from the first entry.
const std::array<std::array<int, 3>, 8> TPUtil::cornerFaceletIndex{{
    {8, 9, 20},   // URF
    {6, 18, 38},  // UFL
    {0, 36, 47},  // ULB
    {2, 45, 11},  // UBR
    {29, 26, 15}, // DFR
    {27, 44, 24}, // DLF
    {33, 53, 42}, // DBL
    {35, 17, 51}, // DRB
}};

const std::array<std::array<int, 2>, 12> TPUtil::edgeFaceletIndex{{
    {5, 10},  // UR
    {7, 19},  // UF
    {3, 37},  // UL
    {1, 46},  // UB
    {32, 16}, // DR
    {28, 25}, // DF
    {30, 43}, // DL
    {34, 52}, // DB
    {23, 12}, // FR
    {21, 41}, // FL
    {50, 39}, // BL
    {48, 14}, // BR
}};

std::array<int, 18> TPUtil::phase2MoveIndex{};
std::array<std::array<uint8_t, 10>, 11> TPUtil::phase2MoveBlocked{};
std::array<std::array<int, 12>, 12> TPUtil::binomial{};
std::array<int, 13> TPUtil::factorial{};
std::array<std::array<int, 24>, 24> TPUtil::perm4Product{};

void TPUtil::toCubieCube(const std::array<int, kFacelets>& f, TPCubieCube& cc) {
    cc.cp.fill(0);
    cc.co.fill(0);
    cc.ep.fill(0);
    cc.eo.fill(0);
    for (int i = 0; i < 8; ++i) {
        int ori = 0;
        // The place of the U or D sticker is the twist. With no such sticker ori ends at 3, and
        // the remainder below keeps the index in range.
        while (ori < 3 && f[cornerFaceletIndex[i][ori]] != U && f[cornerFaceletIndex[i][ori]] != D) {
            ++ori;
        }
        ori %= 3;
        // The next two colours name the piece: with the U sticker on facelet 9, ori is 1 and they
        // come from facelets 20 and 8.
        const int col1 = f[cornerFaceletIndex[i][(ori + 1) % 3]];
        const int col2 = f[cornerFaceletIndex[i][(ori + 2) % 3]];
        for (int j = 0; j < 8; ++j) {
            if (col1 == cornerFaceletIndex[j][1] / 9 && col2 == cornerFaceletIndex[j][2] / 9) {
                cc.cp[i] = j;
                cc.co[i] = ori;
                break;
            }
        }
    }
    for (int i = 0; i < 12; ++i) {
        const int a = f[edgeFaceletIndex[i][0]];
        const int b = f[edgeFaceletIndex[i][1]];
        for (int j = 0; j < 12; ++j) {
            const int ja = edgeFaceletIndex[j][0] / 9;
            const int jb = edgeFaceletIndex[j][1] / 9;
            if (a == ja && b == jb) {
                cc.ep[i] = j;
                cc.eo[i] = 0;
                break;
            }
            if (a == jb && b == ja) {
                cc.ep[i] = j;
                cc.eo[i] = 1;
                break;
            }
        }
    }
}

std::string TPUtil::toFaceCube(const TPCubieCube& cc) {
    static constexpr char kLetters[] = "URFDLB";
    std::string f(kFacelets, ' ');
    for (int i = 0; i < kFacelets; ++i) {
        f[i] = kLetters[i / 9];
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 3; ++j) {
            f[cornerFaceletIndex[i][(cc.co[i] + j) % 3]] = kLetters[cornerFaceletIndex[cc.cp[i]][j] / 9];
        }
    }
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < 2; ++k) {
            f[edgeFaceletIndex[i][(cc.eo[i] + k) % 2]] = kLetters[edgeFaceletIndex[cc.ep[i]][k] / 9];
        }
    }
    return f;
}

void TPUtil::set8Perm(int* arr, int idx) {
    setNPerm(arr, idx, 8);
}

int TPUtil::get8Perm(const int* arr) {
    return getNPerm(arr, 8);
}

// idx, from 0 to n! - 1, is read as factorial-base digits from the last place back. Each digit is
// the count of smaller values to its right, and later values at or above it move up to make room.
// For n 4, idx 5 gives 0, 3, 2, 1.
void TPUtil::setNPerm(int* arr, int idx, int n) {
    arr[n - 1] = 0;
    for (int i = n - 2; i >= 0; --i) {
        arr[i] = idx % (n - i);
        idx /= (n - i);
        for (int j = i + 1; j < n; ++j) {
            if (arr[j] >= arr[i]) {
                ++arr[j];
            }
        }
    }
}

int TPUtil::getNPerm(const int* arr, int n) {
    int idx = 0;
    for (int i = 0; i < n; ++i) {
        int smallerAfter = 0;
        for (int j = i + 1; j < n; ++j) {
            if (arr[j] < arr[i]) {
                ++smallerAfter;
            }
        }
        idx = idx * (n - i) + smallerAfter;
    }
    return idx;
}

// The digits of a rank add up to the number of inversions, so the low bit of their xor is the
// parity. Rank 5 of four values has digits 1 and 2, three inversions, hence odd.
int TPUtil::getNParity(int idx, int n) {
    int p = 0;
    for (int k = 2; k <= n; ++k) {
        p ^= idx % k;
        idx /= k;
    }
    return p & 1;
}

// Ranks the four edges numbered mask to mask + 3: their places (0-494) in the low 9 bits, their
// order (0-23) above. Edges 8-11 at home give 330 + 120 + 36 + 8 = 494, so both parts are 0.
int TPUtil::getComb(const int* arr, int mask) {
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

void TPUtil::setComb(int* arr, int idx, int mask) {
    int sum = 494 - (idx & 511);
    int order = idx >> 9;
    int r = 4;
    int fill = 11;
    unsigned unseen = 0xF;
    for (int place = 11; place >= 0; --place) {
        // The greedy choice inverts the binomial sum. After the fourth edge both sum and r are 0,
        // and binomial[place][0] is 1, so no fifth is taken.
        if (sum >= binomial[place][r]) {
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

void TPUtil::setupUtil() {
    for (int i = 0; i < 10; ++i) {
        phase2MoveIndex[phase2Moves[i]] = i;
    }
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const int ai = phase2Moves[i] / 3;
            const int aj = phase2Moves[j] / 3;
            const bool sameFace = ai == aj;
            // Row i is the previous turn. Opposite faces commute, so one order is enough: a D turn
            // (9) blocks a following U turn (0), while U then D stays open.
            const bool opposite = ai % 3 == aj % 3 && phase2Moves[i] >= phase2Moves[j];
            phase2MoveBlocked[i][j] = sameFace || opposite ? 1 : 0;
        }
    }
    // Entries with k above n stay 0, which getComb and setComb rely on for low places.
    for (int n = 0; n < 12; ++n) {
        binomial[n][0] = 1;
        binomial[n][n] = 1;
        for (int k = 1; k < n; ++k) {
            binomial[n][k] = binomial[n - 1][k - 1] + binomial[n - 1][k];
        }
    }
    factorial[0] = 1;
    for (int i = 1; i < 13; ++i) {
        factorial[i] = factorial[i - 1] * i;
    }
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 24; ++j) {
            int a[4];
            int b[4];
            int c[4];
            setNPerm(a, i, 4);
            setNPerm(b, j, 4);
            for (int k = 0; k < 4; ++k) {
                c[k] = a[b[k]];
            }
            perm4Product[i][j] = getNPerm(c, 4);
        }
    }
}
