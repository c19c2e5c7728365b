/*
 * Translates between sticker colours and pieces by way of the two facelet index tables, where an
 * index divided by 9 is the colour of that sticker on a solved cube. toCubieCube() looks up which
 * piece shows the colours found at each place, and toFaceCube() paints each piece's colours back,
 * shifted by its orientation.
 */
#include "solvers/FaceletPieces.h"

namespace cubie {

namespace {

constexpr int kU = 0;
constexpr int kD = 3;

} // namespace

void toCubieCube(const int* f, CubiePieces& cc) {
    cc.cp.fill(-1);
    cc.co.fill(0);
    cc.ep.fill(-1);
    cc.eo.fill(0);
    for (int i = 0; i < 8; ++i) {
        int ori = 0;
        // The position of the U or D sticker is the twist. With no such sticker the loop ends at
        // 3, which wraps to 0 below.
        while (ori < 3 && f[cornerFaceletIndex[i][ori]] != kU && f[cornerFaceletIndex[i][ori]] != kD) {
            ++ori;
        }
        ori %= 3;
        const int col1 = f[cornerFaceletIndex[i][(ori + 1) % 3]];
        const int col2 = f[cornerFaceletIndex[i][(ori + 2) % 3]];
        for (int j = 0; j < 8; ++j) {
            // The order of the two side colours matters: R then F (1, 2) is corner 0, F then R (2,
            // 1) is corner 4.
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
                break;
            }
            // The same two colours the other way round mean a flipped edge: 1, 0 at a place gives
            // edge 0 with flip 1.
            if (a == jb && b == ja) {
                cc.ep[i] = j;
                cc.eo[i] = 1;
                break;
            }
        }
    }
}

std::string toFaceCube(const CubiePieces& cc) {
    std::string f(kFacelets, ' ');
    // Starts from the solved cube; the loops below overwrite the corners and edges, so the centres
    // keep these letters.
    for (int i = 0; i < kFacelets; ++i) {
        f[i] = kFaceLetters[i / 9];
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Sticker j of the piece lands j places on from its twist: with twist 1, the U or D
            // sticker goes to position 1. Pieces must be numbered from 0 up, since they index the
            // table.
            f[cornerFaceletIndex[i][(cc.co[i] + j) % 3]] = kFaceLetters[cornerFaceletIndex[cc.cp[i]][j] / 9];
        }
    }
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < 2; ++k) {
            f[edgeFaceletIndex[i][(cc.eo[i] + k) % 2]] = kFaceLetters[edgeFaceletIndex[cc.ep[i]][k] / 9];
        }
    }
    return f;
}

} // namespace cubie
