/*
 * Turns piece arrangements into numeric coordinates and back, and multiplies, inverts and
 * conjugates them. The last edge flip and the last corner twist follow from the others, so the
 * coordinates leave them out and the setters work them out again. The face turns, the symmetries
 * and the diagonal rotation are all made from coordinates and combined through Mult.
 */
#include "solvers/CubiePieces.h"

#include "solvers/PieceRanks.h"

CubiePieces::CubiePieces(int cperm, int twist, int eperm, int flip) {
    setCPerm(cperm);
    setTwist(twist);
    cubie::setNPerm(ep.data(), eperm, 12);
    setFlip(flip);
}

void CubiePieces::invCubieCube() {
    const CubiePieces old = *this;
    for (int i = 0; i < 12; ++i) {
        ep[old.ep[i]] = i;
    }
    for (int i = 0; i < 12; ++i) {
        // Uses the edge places just inverted above, so the two loops must stay in this order.
        eo[i] = old.eo[ep[i]];
    }
    for (int i = 0; i < 8; ++i) {
        cp[old.cp[i]] = i;
    }
    for (int i = 0; i < 8; ++i) {
        // Turns 1 into 2 and 2 into 1. This suits orientations 0-2 only, as a mirrored 3 would
        // become 0.
        const int ori = -old.co[cp[i]];
        co[i] = ori < 0 ? ori + 3 : ori;
    }
}

void CubiePieces::URFConjugate() {
    // The first product needs its own cube because Mult must not write into a factor.
    CubiePieces tmp;
    Mult(urfRotationInverse(), *this, tmp);
    Mult(tmp, urfRotation(), *this);
}

int CubiePieces::getFlip() const {
    int idx = 0;
    for (int i = 0; i < 11; ++i) {
        idx = idx << 1 | eo[i];
    }
    return idx;
}

// The lowest bit belongs to edge 10. An index of 7 flips edges 8, 9 and 10, and the odd count then
// flips edge 11 too.
void CubiePieces::setFlip(int idx) {
    int parity = 0;
    for (int i = 10; i >= 0; --i) {
        eo[i] = idx & 1;
        parity ^= eo[i];
        idx >>= 1;
    }
    eo[11] = parity;
}

int CubiePieces::getTwist() const {
    int idx = 0;
    for (int i = 0; i < 7; ++i) {
        idx = idx * 3 + co[i];
    }
    return idx;
}

void CubiePieces::setTwist(int idx) {
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        co[i] = idx % 3;
        sum += co[i];
        idx /= 3;
    }
    // The seven twists add up to 14 at most, so the difference stays positive. Index 5 sets corner
    // 5 to 1 and corner 6 to 2; the sum 3 gives corner 7 no twist.
    co[7] = (15 - sum) % 3;
}

int CubiePieces::getUDSlice() const {
    return cubie::getComb(ep.data(), 8);
}
void CubiePieces::setUDSlice(int idx) {
    cubie::setComb(ep.data(), idx, 8);
}
int CubiePieces::getU4Comb() const {
    return cubie::getComb(ep.data(), 0);
}
int CubiePieces::getD4Comb() const {
    return cubie::getComb(ep.data(), 4);
}
int CubiePieces::getCPerm() const {
    return cubie::get8Perm(cp.data());
}
void CubiePieces::setCPerm(int idx) {
    cubie::set8Perm(cp.data(), idx);
}
int CubiePieces::getEPerm() const {
    return cubie::get8Perm(ep.data());
}
void CubiePieces::setEPerm(int idx) {
    cubie::set8Perm(ep.data(), idx);
}
int CubiePieces::getMPerm() const {
    return getUDSlice() >> 9;
}
// Leaves the low nine bits of the slice coordinate zero; getMPerm drops them.
void CubiePieces::setMPerm(int idx) {
    setUDSlice(idx << 9);
}

int CubiePieces::verify() const {
    int mask = 0;
    int flipSum = 0;
    for (int i = 0; i < 12; ++i) {
        // A facelet string naming no real piece leaves -1 behind; it must not reach the shift.
        if (ep[i] < 0 || ep[i] > 11) {
            return -2;
        }
        mask |= 1 << ep[i];
        flipSum ^= eo[i];
    }
    // A repeated edge leaves another one's bit unset, so this finds both duplicates and gaps.
    if (mask != 0xFFF) {
        return -2;
    }
    if (flipSum != 0) {
        return -3;
    }
    mask = 0;
    int twistSum = 0;
    for (int i = 0; i < 8; ++i) {
        if (cp[i] < 0 || cp[i] > 7) {
            return -4;
        }
        mask |= 1 << cp[i];
        twistSum += co[i];
    }
    if (mask != 0xFF) {
        return -4;
    }
    if (twistSum % 3 != 0) {
        return -5;
    }
    // Comes last because the ranks mean something only once both permutations are known to be
    // whole.
    if (cubie::getNParity(cubie::getNPerm(ep.data(), 12), 12) != cubie::getNParity(getCPerm(), 8)) {
        return -6;
    }
    return 0;
}

// prod must be neither a nor b, since later places still read them. If a's corner is mirrored, b's
// twist is subtracted, and the result is mirrored when exactly one factor is: x = 4 and y = 1 give
// 9 % 3 = 0, then 3.
void CubiePieces::CornMult(const CubiePieces& a, const CubiePieces& b, CubiePieces& prod) {
    for (int i = 0; i < 8; ++i) {
        const int x = a.co[b.cp[i]];
        const int y = b.co[i];
        int ori = (x + (x < 3 ? y : 6 - y)) % 3;
        if ((x < 3) != (y < 3)) {
            ori += 3;
        }
        prod.cp[i] = a.cp[b.cp[i]];
        prod.co[i] = ori;
    }
}

void CubiePieces::EdgeMult(const CubiePieces& a, const CubiePieces& b, CubiePieces& prod) {
    for (int i = 0; i < 12; ++i) {
        prod.ep[i] = a.ep[b.ep[i]];
        prod.eo[i] = b.eo[i] ^ a.eo[b.ep[i]];
    }
}

void CubiePieces::Mult(const CubiePieces& a, const CubiePieces& b, CubiePieces& prod) {
    CornMult(a, b, prod);
    EdgeMult(a, b, prod);
}

void CubiePieces::CornConjugate(const CubiePieces& a, const CubiePieces& s, const CubiePieces& t,
                                CubiePieces& b) {
    for (int i = 0; i < 8; ++i) {
        const int ori = a.co[s.cp[i]];
        b.cp[i] = t.cp[a.cp[s.cp[i]]];
        // A mirror reverses the sense of a twist, so 1 becomes 2. No twist of s or t is added,
        // which fits symmetryCubes(), whose corners have only orientations 0 and 3.
        b.co[i] = t.co[a.cp[s.cp[i]]] < 3 ? ori : (3 - ori) % 3;
    }
}

void CubiePieces::EdgeConjugate(const CubiePieces& a, const CubiePieces& s, const CubiePieces& t,
                                CubiePieces& b) {
    for (int i = 0; i < 12; ++i) {
        b.ep[i] = t.ep[a.ep[s.ep[i]]];
        b.eo[i] = s.eo[i] ^ a.eo[s.ep[i]] ^ t.eo[a.ep[s.ep[i]]];
    }
}

std::array<CubiePieces, 18> faceTurnCubes() {
    std::array<CubiePieces, 18> moves;
    for (int a = 0; a < 6; ++a) {
        const auto& q = kQuarterTurnCoordinates[a];
        moves[3 * a] = CubiePieces(q[0], q[1], q[2], q[3]);
        CubiePieces::Mult(moves[3 * a], moves[3 * a], moves[3 * a + 1]);
        // Half turn times quarter turn gives the counter-clockwise one, so R, R2 and R' land at 3,
        // 4 and 5.
        CubiePieces::Mult(moves[3 * a + 1], moves[3 * a], moves[3 * a + 2]);
    }
    return moves;
}

std::array<CubiePieces, 16> symmetryCubes() {
    const CubiePieces f2(28783, 0, 259268407, 0);
    const CubiePieces u4(15138, 0, 119765538, 7);
    CubiePieces lr2(5167, 0, 83473207, 0);
    // The constructor sets only twists 0-2, so the mirror mark is put in by hand.
    lr2.co.fill(3);
    std::array<CubiePieces, 16> syms;
    CubiePieces c;
    CubiePieces d;
    for (int i = 0; i < 16; ++i) {
        syms[i] = c;
        CubiePieces::Mult(c, u4, d);
        c = d;
        // Four quarter turns bring c back to the start of its block, so this step switches the
        // mirror on after i = 3 and off again after i = 7, where the half turn joins. Entry 13 is
        // therefore half turn, mirror, one quarter turn.
        if (i % 4 == 3) {
            CubiePieces::Mult(c, lr2, d);
            c = d;
        }
        if (i % 8 == 7) {
            CubiePieces::Mult(c, f2, d);
            c = d;
        }
    }
    return syms;
}

// Constants, read from the facelets, so searches never share a cube that something rewrites.
const CubiePieces& urfRotation() {
    static const CubiePieces c(2531, 1373, 67026819, 1367);
    return c;
}
const CubiePieces& urfRotationInverse() {
    // Must remain the exact inverse of urfRotation(), as URFConjugate multiplies by one on each
    // side.
    static const CubiePieces c(2089, 1906, 322752913, 2040);
    return c;
}
