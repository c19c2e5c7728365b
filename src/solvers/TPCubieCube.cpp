#include "solvers/TPCubieCube.h"

#include "solvers/TPCoordCube.h"
#include "solvers/TPUtil.h"

#include <algorithm>
#include <mutex>
#include <vector>

std::array<TPCubieCube, TPCubieCube::kSyms> TPCubieCube::CubeSym;
std::array<TPCubieCube, 18> TPCubieCube::moveCube;
const TPCubieCube TPCubieCube::urf1(urfRotation());
const TPCubieCube TPCubieCube::urf2(urfRotationInverse());
std::array<std::array<int, TPCubieCube::kSyms>, TPCubieCube::kSyms> TPCubieCube::symProduct;
std::array<int, TPCubieCube::kSyms> TPCubieCube::symInverse;
std::array<std::array<int, 18>, TPCubieCube::kSyms> TPCubieCube::symMoveMap;
std::array<std::array<int, 10>, TPCubieCube::kSyms> TPCubieCube::symMoveMapPhase2;
std::array<std::array<int, 8>, 8> TPCubieCube::sym8Product;
std::array<std::array<int, 18>, 8> TPCubieCube::sym8MoveMap;
std::array<uint16_t, TPCubieCube::kFlips> TPCubieCube::flipRawToSym;
std::array<uint16_t, TPCubieCube::kFlipClasses> TPCubieCube::flipSymToRaw;
std::array<uint16_t, TPCubieCube::kFlipClasses> TPCubieCube::flipSelfSymmetry;
std::array<uint16_t, TPCubieCube::kTwists> TPCubieCube::twistRawToSym;
std::array<uint16_t, TPCubieCube::kTwistClasses> TPCubieCube::twistSymToRaw;
std::array<uint16_t, TPCubieCube::kTwistClasses> TPCubieCube::twistSelfSymmetry;
std::array<uint16_t, TPCubieCube::kPerms> TPCubieCube::permRawToSym;
std::array<uint16_t, TPCubieCube::kPermClasses> TPCubieCube::permSymToRaw;
std::array<uint16_t, TPCubieCube::kPermClasses> TPCubieCube::permSelfSymmetry;
std::array<std::array<std::array<uint16_t, 70>, 24>, 24> TPCubieCube::udCombsToPermSym;

TPCubieCube::TPCubieCube(int cperm, int twist, int eperm, int flip)
    : CubiePieces(cperm == -1 && eperm == -1 && flip == -1 ? CubiePieces()
                                                           : CubiePieces(cperm, twist, eperm, flip)) {}

int TPCubieCube::getFlipSym() const {
    return flipRawToSym[getFlip()];
}
int TPCubieCube::getTwistSym() const {
    return twistRawToSym[getTwist()];
}
int TPCubieCube::getEPermSym() const {
    return permRawToSym[getEPerm()];
}

int TPCubieCube::getCPermSym() const {
    const int v = permRawToSym[getCPerm()];
    return v ^ cornerSymCorrection[v & 15];
}

void TPCubieCube::CornConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::CornConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

void TPCubieCube::EdgeConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::EdgeConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

void TPCubieCube::initMove() {
    std::ranges::copy(faceTurnCubes(), moveCube.begin());
}

void TPCubieCube::initSym() {
    std::ranges::copy(symmetryCubes(), CubeSym.begin());
    TPCubieCube c;
    for (int j = 0; j < kSyms; ++j) {
        for (int k = 0; k < kSyms; ++k) {
            CornMult(CubeSym[j], CubeSym[k], c);
            for (int l = 0; l < kSyms; ++l) {
                if (std::equal(c.cp.begin(), c.cp.begin() + 3, CubeSym[l].cp.begin())) {
                    symProduct[j][k] = l;
                    if (l == 0) {
                        symInverse[j] = k;
                    }
                    break;
                }
            }
        }
    }
    for (int s = 0; s < kSyms; ++s) {
        for (int m = 0; m < 18; ++m) {
            CornConjugate(moveCube[m], symInverse[s], c);
            for (int n = 0; n < 18; ++n) {
                const auto& mc = moveCube[n].cp;
                if (mc[0] == c.cp[0] && mc[2] == c.cp[2] && mc[4] == c.cp[4] && mc[6] == c.cp[6]) {
                    symMoveMap[s][m] = n;
                    break;
                }
            }
        }
        for (int k = 0; k < 10; ++k) {
            symMoveMapPhase2[s][k] = TPUtil::phase2MoveIndex[symMoveMap[s][TPUtil::phase2Moves[k]]];
        }
    }
    for (int k = 0; k < 8; ++k) {
        for (int l = 0; l < 8; ++l) {
            sym8Product[k][l] = symProduct[2 * k][2 * l] >> 1;
        }
        sym8MoveMap[k] = symMoveMap[2 * k];
    }
}

void TPCubieCube::initFlipSym2Raw() {
    std::array<bool, kFlips> reached{};
    TPCubieCube c;
    TPCubieCube d;
    int count = 0;
    for (int raw = 0; raw < kFlips; ++raw) {
        if (reached[raw]) {
            continue;
        }
        c.setFlip(raw);
        flipSymToRaw[count] = static_cast<uint16_t>(raw);
        flipSelfSymmetry[count] = 0;
        for (int k = 0; k < 8; ++k) {
            EdgeConjugate(c, 2 * k, d);
            const int r = d.getFlip();
            reached[r] = true;
            flipRawToSym[r] = static_cast<uint16_t>(count << 3 | k);
            if (r == raw) {
                flipSelfSymmetry[count] |= static_cast<uint16_t>(1 << k);
            }
        }
        ++count;
    }
}

void TPCubieCube::initTwistSym2Raw() {
    std::array<bool, kTwists> reached{};
    TPCubieCube c;
    TPCubieCube d;
    int count = 0;
    for (int raw = 0; raw < kTwists; ++raw) {
        if (reached[raw]) {
            continue;
        }
        c.setTwist(raw);
        twistSymToRaw[count] = static_cast<uint16_t>(raw);
        twistSelfSymmetry[count] = 0;
        for (int k = 0; k < 8; ++k) {
            CornConjugate(c, 2 * k, d);
            const int r = d.getTwist();
            reached[r] = true;
            twistRawToSym[r] = static_cast<uint16_t>(count << 3 | k);
            if (r == raw) {
                twistSelfSymmetry[count] |= static_cast<uint16_t>(1 << k);
            }
        }
        ++count;
    }
}

void TPCubieCube::initPermSym2Raw() {
    std::vector<bool> reached(kPerms);
    TPCubieCube c;
    TPCubieCube d;
    int count = 0;
    for (int raw = 0; raw < kPerms; ++raw) {
        if (reached[raw]) {
            continue;
        }
        c.setEPerm(raw);
        permSymToRaw[count] = static_cast<uint16_t>(raw);
        permSelfSymmetry[count] = 0;
        for (int k = 0; k < kSyms; ++k) {
            EdgeConjugate(c, k, d);
            const int r = d.getEPerm();
            const auto value = static_cast<uint16_t>(count << 4 | k);
            reached[r] = true;
            permRawToSym[r] = value;
            const int uComb = d.getU4Comb();
            const int dComb = d.getD4Comb();
            udCombsToPermSym[dComb >> 9][uComb >> 9][494 - (uComb & 511)] = value;
            if (r == raw) {
                permSelfSymmetry[count] |= static_cast<uint16_t>(1 << k);
            }
        }
        ++count;
    }
}

void TPCubieCube::initAllOnce_() {
    static std::once_flag once;
    std::call_once(once, [] {
        initMove();
        initSym();
        initFlipSym2Raw();
        initTwistSym2Raw();
        initPermSym2Raw();
        TPCoordCube::initAll();
    });
}
