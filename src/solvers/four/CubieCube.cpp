#include "solvers/four/CubieCube.h"

#include "solvers/four/Util.h"

#include <algorithm>
#include <vector>

namespace four {

std::array<CubieCube, 16> CubieCube::CubeSym;
std::array<CubieCube, 18> CubieCube::moveCube_;

void CubieCube::CornConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::CornConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

void CubieCube::EdgeConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::EdgeConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

int CubieCube::getFlipSym() const {
    return flipRawToSym[getFlip()];
}
int CubieCube::getTwistSym() const {
    return twistRawToSym[getTwist()];
}
int CubieCube::getCPermSym() const {
    const int v = permRawToSym[getCPerm()];
    return v ^ cornerSymCorrection[v & 15];
}
int CubieCube::getEPermSym() const {
    return permRawToSym[getEPerm()];
}

const std::array<CubieCube, 18>& CubieCube::moveCube() {
    return moveCube_;
}

void CubieCube::initMove() {
    std::ranges::copy(faceTurnCubes(), moveCube_.begin());
}

void CubieCube::initSym() {
    std::ranges::copy(symmetryCubes(), CubeSym.begin());
    CubieCube c;
    for (int j = 0; j < 16; ++j)
        for (int k = 0; k < 16; ++k) {
            CornMult(CubeSym[j], CubeSym[k], c);
            for (int l = 0; l < 16; ++l)
                if (CubeSym[l].cp[0] == c.cp[0] && CubeSym[l].cp[1] == c.cp[1] &&
                    CubeSym[l].cp[2] == c.cp[2]) {
                    symProduct[j][k] = l;
                    if (l == 0)
                        symInverse[j] = k;
                    break;
                }
        }
    for (int s = 0; s < 16; ++s)
        for (int m = 0; m < 18; ++m) {
            CornConjugate(moveCube_[m], symInverse[s], c);
            for (int n = 0; n < 18; ++n) {
                const CubieCube& mc = moveCube_[n];
                if (mc.cp[0] == c.cp[0] && mc.cp[2] == c.cp[2] && mc.cp[4] == c.cp[4] &&
                    mc.cp[6] == c.cp[6]) {
                    symMoveMap[s][m] = n;
                    break;
                }
            }
        }
    for (int s = 0; s < 16; ++s)
        for (int k = 0; k < 10; ++k)
            symMoveMapPhase2[s][k] = Util::phase2MoveIndex[symMoveMap[s][Util::phase2Moves[k]]];
    for (int k = 0; k < 8; ++k) {
        for (int l = 0; l < 8; ++l)
            sym8Product[k][l] = symProduct[k << 1][l << 1] >> 1;
        for (int m = 0; m < 18; ++m)
            sym8MoveMap[k][m] = symMoveMap[k << 1][m];
    }
}

void CubieCube::initFlipSym2Raw() {
    std::vector<bool> reached(2048);
    CubieCube c, d;
    int count = 0;
    for (int i = 0; i < 2048; ++i) {
        if (reached[i])
            continue;
        c.setFlip(i);
        for (int k = 0; k < 8; ++k) {
            EdgeConjugate(c, k << 1, d);
            const int idx = d.getFlip();
            if (idx == i)
                flipSelfSymmetry[count] |= 1 << k;
            reached[idx] = true;
            flipRawToSym[idx] = count << 3 | k;
        }
        flipSymToRaw[count++] = i;
    }
}

void CubieCube::initTwistSym2Raw() {
    std::vector<bool> reached(2187);
    CubieCube c, d;
    int count = 0;
    for (int i = 0; i < 2187; ++i) {
        if (reached[i])
            continue;
        c.setTwist(i);
        for (int k = 0; k < 8; ++k) {
            CornConjugate(c, k << 1, d);
            const int idx = d.getTwist();
            if (idx == i)
                twistSelfSymmetry[count] |= 1 << k;
            reached[idx] = true;
            twistRawToSym[idx] = count << 3 | k;
        }
        twistSymToRaw[count++] = i;
    }
}

void CubieCube::initPermSym2Raw() {
    std::vector<bool> reached(40320);
    CubieCube c, d;
    int count = 0;
    for (int i = 0; i < 40320; ++i) {
        if (reached[i])
            continue;
        c.setEPerm(i);
        for (int k = 0; k < 16; ++k) {
            EdgeConjugate(c, k, d);
            const int idx = d.getEPerm();
            if (idx == i)
                permSelfSymmetry[count] |= 1 << k;
            reached[idx] = true;
            const int u = d.getU4Comb();
            const int dn = d.getD4Comb();
            permRawToSym[idx] = count << 4 | k;
            udCombsToPermSym[dn >> 9][u >> 9][494 - (u & 511)] = count << 4 | k;
        }
        permSymToRaw[count++] = i;
    }
}

} // namespace four
