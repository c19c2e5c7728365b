#include "solvers/four/CubieCube.h"

#include "solvers/four/Util.h"

#include <vector>

namespace four {

namespace {

// The whole-cube turn about the URF-DBL diagonal and its inverse; constants, so searches never share a
// cube that something rewrites.
const CubieCube& urf1() {
    static const CubieCube c(2531, 1373, 67026819, 1367);
    return c;
}
const CubieCube& urf2() {
    static const CubieCube c(2089, 1906, 322752913, 2040);
    return c;
}

void mult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
    CubieCube::CornMult(a, b, prod);
    CubieCube::EdgeMult(a, b, prod);
}

} // namespace

std::array<CubieCube, 16> CubieCube::CubeSym;
std::array<CubieCube, 18> CubieCube::moveCube_;

CubieCube::CubieCube(int cperm, int twist, int eperm, int flip) {
    setCPerm(cperm);
    setTwist(twist);
    Util::setNPerm(ep, eperm, 12);
    setFlip(flip);
}

void CubieCube::CornMult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
    for (int i = 0; i < 8; ++i) {
        const int oriA = a.co[b.cp[i]];
        const int oriB = b.co[i];
        int ori = (oriA + (oriA < 3 ? oriB : 6 - oriB)) % 3;
        if ((oriA < 3) != (oriB < 3))
            ori += 3;
        prod.cp[i] = a.cp[b.cp[i]];
        prod.co[i] = ori;
    }
}

void CubieCube::EdgeMult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
    for (int i = 0; i < 12; ++i) {
        prod.ep[i] = a.ep[b.ep[i]];
        prod.eo[i] = b.eo[i] ^ a.eo[b.ep[i]];
    }
}

void CubieCube::CornConjugate(const CubieCube& a, int idx, CubieCube& b) {
    const CubieCube& s = CubeSym[idx];
    const CubieCube& t = CubeSym[symInverse[idx]];
    for (int i = 0; i < 8; ++i) {
        b.cp[i] = t.cp[a.cp[s.cp[i]]];
        const int oriA = t.co[a.cp[s.cp[i]]];
        const int oriB = a.co[s.cp[i]];
        b.co[i] = oriA < 3 ? oriB : (3 - oriB) % 3;
    }
}

void CubieCube::EdgeConjugate(const CubieCube& a, int idx, CubieCube& b) {
    const CubieCube& s = CubeSym[idx];
    const CubieCube& t = CubeSym[symInverse[idx]];
    for (int i = 0; i < 12; ++i) {
        b.ep[i] = t.ep[a.ep[s.ep[i]]];
        b.eo[i] = s.eo[i] ^ a.eo[s.ep[i]] ^ t.eo[a.ep[s.ep[i]]];
    }
}

void CubieCube::invCubieCube() {
    const CubieCube old = *this;
    for (int i = 0; i < 12; ++i)
        ep[old.ep[i]] = i;
    for (int i = 0; i < 12; ++i)
        eo[i] = old.eo[ep[i]];
    for (int i = 0; i < 8; ++i)
        cp[old.cp[i]] = i;
    for (int i = 0; i < 8; ++i) {
        const int ori = -old.co[cp[i]];
        co[i] = ori < 0 ? ori + 3 : ori;
    }
}

void CubieCube::URFConjugate() {
    CubieCube t;
    mult(urf2(), *this, t);
    mult(t, urf1(), *this);
}

int CubieCube::getFlip() const {
    int idx = 0;
    for (int i = 0; i < 11; ++i)
        idx = idx << 1 | eo[i];
    return idx;
}

void CubieCube::setFlip(int idx) {
    int parity = 0;
    for (int i = 10; i >= 0; --i) {
        eo[i] = idx & 1;
        parity ^= eo[i];
        idx >>= 1;
    }
    eo[11] = parity;
}

int CubieCube::getTwist() const {
    int idx = 0;
    for (int i = 0; i < 7; ++i)
        idx = idx * 3 + co[i];
    return idx;
}

void CubieCube::setTwist(int idx) {
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        co[i] = idx % 3;
        sum += co[i];
        idx /= 3;
    }
    co[7] = (15 - sum) % 3;
}

int CubieCube::getUDSlice() const {
    return Util::getComb(ep, 8);
}
void CubieCube::setUDSlice(int idx) {
    Util::setComb(ep, idx, 8);
}
int CubieCube::getU4Comb() const {
    return Util::getComb(ep, 0);
}
int CubieCube::getD4Comb() const {
    return Util::getComb(ep, 4);
}
int CubieCube::getCPerm() const {
    return Util::get8Perm(cp);
}
void CubieCube::setCPerm(int idx) {
    Util::set8Perm(cp, idx);
}
int CubieCube::getEPerm() const {
    return Util::get8Perm(ep);
}
void CubieCube::setEPerm(int idx) {
    Util::set8Perm(ep, idx);
}
int CubieCube::getMPerm() const {
    return getUDSlice() >> 9;
}
void CubieCube::setMPerm(int idx) {
    setUDSlice(idx << 9);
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

int CubieCube::verify() const {
    int mask = 0, sum = 0;
    for (int i = 0; i < 12; ++i) {
        if (ep[i] < 0 || ep[i] > 11)
            return -2;
        mask |= 1 << ep[i];
        sum ^= eo[i];
    }
    if (mask != 0xfff)
        return -2;
    if (sum != 0)
        return -3;
    mask = 0;
    sum = 0;
    for (int i = 0; i < 8; ++i) {
        if (cp[i] < 0 || cp[i] > 7)
            return -4;
        mask |= 1 << cp[i];
        sum += co[i];
    }
    if (mask != 0xff)
        return -4;
    if (sum % 3 != 0)
        return -5;
    if (Util::getNParity(Util::getNPerm(ep, 12), 12) != Util::getNParity(getCPerm(), 8))
        return -6;
    return 0;
}

const std::array<CubieCube, 18>& CubieCube::moveCube() {
    return moveCube_;
}

void CubieCube::initMove() {
    static constexpr int kQuarterTurns[6][4]{{15120, 0, 119750400, 0},    {21021, 1494, 323403417, 0},
                                             {8064, 1236, 29441808, 550}, {9, 0, 5880, 0},
                                             {1230, 412, 2949660, 0},     {224, 137, 328552, 137}};
    for (int a = 0; a < 6; ++a) {
        const int* q = kQuarterTurns[a];
        moveCube_[3 * a] = CubieCube(q[0], q[1], q[2], q[3]);
        mult(moveCube_[3 * a], moveCube_[3 * a], moveCube_[3 * a + 1]);
        mult(moveCube_[3 * a + 1], moveCube_[3 * a], moveCube_[3 * a + 2]);
    }
}

void CubieCube::initSym() {
    const CubieCube f2(28783, 0, 259268407, 0);
    const CubieCube u4(15138, 0, 119765538, 7);
    CubieCube lr2(5167, 0, 83473207, 0);
    for (int& o : lr2.co)
        o = 3;
    CubieCube c, d;
    for (int i = 0; i < 16; ++i) {
        CubeSym[i] = c;
        mult(c, u4, d);
        c = d;
        if (i % 4 == 3) {
            mult(c, lr2, d);
            c = d;
        }
        if (i % 8 == 7) {
            mult(c, f2, d);
            c = d;
        }
    }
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
