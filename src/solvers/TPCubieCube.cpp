#include "solvers/TPCubieCube.h"

#include "solvers/TPCoordCube.h"
#include "solvers/TPUtil.h"

#include <algorithm>
#include <mutex>
#include <vector>

std::array<TPCubieCube, TPCubieCube::kSyms> TPCubieCube::CubeSym;
std::array<TPCubieCube, 18> TPCubieCube::moveCube;
// The diagonal rotation and its inverse, carrying U to R, R to F and F to U, read from the facelets.
const TPCubieCube TPCubieCube::urf1(2531, 1373, 67026819, 1367);
const TPCubieCube TPCubieCube::urf2(2089, 1906, 322752913, 2040);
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

TPCubieCube::TPCubieCube(int cperm, int twist, int eperm, int flip) {
    if (cperm == -1 && eperm == -1 && flip == -1) {
        return;
    }
    setCPerm(cperm);
    setTwist(twist);
    TPUtil::setNPerm(ep.data(), eperm, 12);
    setFlip(flip);
}

void TPCubieCube::invCubieCube() {
    const TPCubieCube old = *this;
    for (int i = 0; i < 12; ++i) {
        ep[old.ep[i]] = i;
    }
    for (int i = 0; i < 12; ++i) {
        eo[i] = old.eo[ep[i]];
    }
    for (int i = 0; i < 8; ++i) {
        cp[old.cp[i]] = i;
    }
    for (int i = 0; i < 8; ++i) {
        const int ori = -old.co[cp[i]];
        co[i] = ori < 0 ? ori + 3 : ori;
    }
}

void TPCubieCube::URFConjugate() {
    TPCubieCube tmp;
    CornMult(urf2, *this, tmp);
    CornMult(tmp, urf1, *this);
    EdgeMult(urf2, *this, tmp);
    EdgeMult(tmp, urf1, *this);
}

int TPCubieCube::getFlip() const {
    int idx = 0;
    for (int i = 0; i < 11; ++i) {
        idx = idx << 1 | eo[i];
    }
    return idx;
}

void TPCubieCube::setFlip(int idx) {
    int parity = 0;
    for (int i = 10; i >= 0; --i) {
        eo[i] = idx & 1;
        parity ^= eo[i];
        idx >>= 1;
    }
    eo[11] = parity;
}

int TPCubieCube::getTwist() const {
    int idx = 0;
    for (int i = 0; i < 7; ++i) {
        idx = idx * 3 + co[i];
    }
    return idx;
}

void TPCubieCube::setTwist(int idx) {
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        co[i] = idx % 3;
        sum += co[i];
        idx /= 3;
    }
    co[7] = (15 - sum) % 3;
}

int TPCubieCube::getUDSlice() const {
    return TPUtil::getComb(ep.data(), 8);
}
void TPCubieCube::setUDSlice(int idx) {
    TPUtil::setComb(ep.data(), idx, 8);
}
int TPCubieCube::getU4Comb() const {
    return TPUtil::getComb(ep.data(), 0);
}
int TPCubieCube::getD4Comb() const {
    return TPUtil::getComb(ep.data(), 4);
}
int TPCubieCube::getCPerm() const {
    return TPUtil::get8Perm(cp.data());
}
void TPCubieCube::setCPerm(int idx) {
    TPUtil::set8Perm(cp.data(), idx);
}
int TPCubieCube::getEPerm() const {
    return TPUtil::get8Perm(ep.data());
}
void TPCubieCube::setEPerm(int idx) {
    TPUtil::set8Perm(ep.data(), idx);
}
int TPCubieCube::getMPerm() const {
    return getUDSlice() >> 9;
}
void TPCubieCube::setMPerm(int idx) {
    setUDSlice(idx << 9);
}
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

int TPCubieCube::verify() const {
    int edgeMask = 0;
    int flipSum = 0;
    for (int i = 0; i < 12; ++i) {
        edgeMask |= 1 << ep[i];
        flipSum ^= eo[i];
    }
    if (edgeMask != 0xFFF) {
        return -2;
    }
    if (flipSum != 0) {
        return -3;
    }
    int cornerMask = 0;
    int twistSum = 0;
    for (int i = 0; i < 8; ++i) {
        cornerMask |= 1 << cp[i];
        twistSum += co[i];
    }
    if (cornerMask != 0xFF) {
        return -4;
    }
    if (twistSum % 3 != 0) {
        return -5;
    }
    if (TPUtil::getNParity(TPUtil::getNPerm(ep.data(), 12), 12) !=
        TPUtil::getNParity(TPUtil::getNPerm(cp.data(), 8), 8)) {
        return -6;
    }
    return 0;
}

void TPCubieCube::CornMult(const TPCubieCube& a, const TPCubieCube& b, TPCubieCube& prod) {
    for (int i = 0; i < 8; ++i) {
        prod.cp[i] = a.cp[b.cp[i]];
        const int x = a.co[b.cp[i]];
        const int y = b.co[i];
        int ori = (x + (x < 3 ? y : 6 - y)) % 3;
        if ((x < 3) != (y < 3)) {
            ori += 3;
        }
        prod.co[i] = ori;
    }
}

void TPCubieCube::EdgeMult(const TPCubieCube& a, const TPCubieCube& b, TPCubieCube& prod) {
    for (int i = 0; i < 12; ++i) {
        prod.ep[i] = a.ep[b.ep[i]];
        prod.eo[i] = b.eo[i] ^ a.eo[b.ep[i]];
    }
}

void TPCubieCube::CornConjugate(const TPCubieCube& a, int idx, TPCubieCube& b) {
    const TPCubieCube& s = CubeSym[idx];
    const TPCubieCube& t = CubeSym[symInverse[idx]];
    for (int i = 0; i < 8; ++i) {
        const int ori = a.co[s.cp[i]];
        b.cp[i] = t.cp[a.cp[s.cp[i]]];
        b.co[i] = t.co[a.cp[s.cp[i]]] < 3 ? ori : (3 - ori) % 3;
    }
}

void TPCubieCube::EdgeConjugate(const TPCubieCube& a, int idx, TPCubieCube& b) {
    const TPCubieCube& s = CubeSym[idx];
    const TPCubieCube& t = CubeSym[symInverse[idx]];
    for (int i = 0; i < 12; ++i) {
        b.ep[i] = t.ep[a.ep[s.ep[i]]];
        b.eo[i] = s.eo[i] ^ a.eo[s.ep[i]] ^ t.eo[a.ep[s.ep[i]]];
    }
}

void TPCubieCube::initMove() {
    moveCube[0] = TPCubieCube(15120, 0, 119750400, 0);
    moveCube[3] = TPCubieCube(21021, 1494, 323403417, 0);
    moveCube[6] = TPCubieCube(8064, 1236, 29441808, 550);
    moveCube[9] = TPCubieCube(9, 0, 5880, 0);
    moveCube[12] = TPCubieCube(1230, 412, 2949660, 0);
    moveCube[15] = TPCubieCube(224, 137, 328552, 137);
    for (int a = 0; a < 18; a += 3) {
        for (int p = 0; p < 2; ++p) {
            EdgeMult(moveCube[a + p], moveCube[a], moveCube[a + p + 1]);
            CornMult(moveCube[a + p], moveCube[a], moveCube[a + p + 1]);
        }
    }
}

void TPCubieCube::initSym() {
    const TPCubieCube f2(28783, 0, 259268407, 0);
    const TPCubieCube u4(15138, 0, 119765538, 7);
    TPCubieCube lr2(5167, 0, 83473207, 0);
    lr2.co.fill(3);

    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < kSyms; ++i) {
        CubeSym[i] = c;
        CornMult(c, u4, d);
        EdgeMult(c, u4, d);
        c = d;
        if (i % 4 == 3) {
            CornMult(c, lr2, d);
            EdgeMult(c, lr2, d);
            c = d;
        }
        if (i % 8 == 7) {
            CornMult(c, f2, d);
            EdgeMult(c, f2, d);
            c = d;
        }
    }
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
        TPUtil::setupUtil();
        initMove();
        initSym();
        initFlipSym2Raw();
        initTwistSym2Raw();
        initPermSym2Raw();
        TPCoordCube::initAll();
    });
}
