#include "solvers/four/CoordCube.h"

#include "solvers/four/CubieCube.h"
#include "solvers/four/Util.h"

#include <stdexcept>

namespace four::CoordCube {

namespace {

struct PruningSpec {
    uint32_t* table;
    int backwardFromDepth;
    const uint16_t* rawMove;
    const uint16_t* rawConj;
    const uint16_t* symMove;
    const uint16_t* symSelf;
    const int* symCorrection;
    const int* moveMap;
    int symShift;
    int rawCount;
    int symCount;
    int moveCount;
    int symMoveRow;
    int rawConjRow;
};

// Breadth-first fill from the solved pair: forward while few entries are set, then backward (each unset
// entry looks for a neighbour of the previous depth). A layer that fills nothing means a broken move
// table; it stops the build instead of spinning.
void initRawSymPrun(const PruningSpec& p) {
    const int size = p.rawCount * p.symCount;
    const int symMask = (1 << p.symShift) - 1;
    for (int i = 0; i < (size + 7) / 8; ++i)
        p.table[i] = 0xffffffff;
    setPruning(p.table, 0, 0);
    int done = 1;
    int depth = 0;
    while (done < size) {
        const bool backward = depth > p.backwardFromDepth;
        const int select = backward ? 15 : depth;
        const int check = backward ? depth : 15;
        ++depth;
        if (depth >= 15)
            throw std::logic_error("pruning table does not close");
        const int before = done;
        for (int i = 0; i < size; ++i) {
            if (!backward && (i & 7) == 0 && p.table[i >> 3] == 0xffffffff) {
                i += 7;
                continue;
            }
            if (getPruning(p.table, i) != select)
                continue;
            const int raw = i % p.rawCount;
            const int sym = i / p.rawCount;
            for (int m = 0; m < p.moveCount; ++m) {
                const int x = p.symMove[sym * p.symMoveRow + (p.moveMap ? p.moveMap[m] : m)];
                const int rawx =
                    p.rawConj[(p.rawMove[raw * p.moveCount + m] & 511) * p.rawConjRow + (x & symMask)];
                const int symx = x >> p.symShift;
                const int idx = symx * p.rawCount + rawx;
                if (getPruning(p.table, idx) != check)
                    continue;
                ++done;
                if (backward) {
                    setPruning(p.table, i, depth);
                    break;
                }
                setPruning(p.table, idx, depth);
                for (int j = 1, self = p.symSelf[symx]; (self >>= 1) != 0; ++j) {
                    if ((self & 1) == 0)
                        continue;
                    const int conj = j ^ (p.symCorrection ? p.symCorrection[j] : 0);
                    const int idx2 = symx * p.rawCount + p.rawConj[rawx * p.rawConjRow + conj];
                    if (getPruning(p.table, idx2) == 15) {
                        setPruning(p.table, idx2, depth);
                        ++done;
                    }
                }
            }
        }
        if (done == before)
            throw std::logic_error("pruning table does not close");
    }
}

} // namespace

void setPruning(uint32_t* table, int index, int value) {
    table[index >> 3] ^= (15u ^ value) << ((index & 7) << 2);
}

void initUDSliceMoveConj() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < kSlices; ++i) {
        c.setUDSlice(i);
        for (int a = 0; a < 18; a += 3) {
            CubieCube::EdgeMult(c, moves[a], d);
            sliceMoveTable[i][a] = d.getUDSlice();
        }
        for (int k = 0; k < 16; k += 2) {
            CubieCube::EdgeConjugate(c, CubieCube::symInverse[k], d);
            sliceConjTable[i][k >> 1] = d.getUDSlice() & 511;
        }
    }
    for (int i = 0; i < kSlices; ++i)
        for (int a = 0; a < 18; a += 3) {
            int x = sliceMoveTable[i][a];
            for (int j = 1; j < 3; ++j) {
                const int y = sliceMoveTable[x & 511][a];
                x = Util::perm4Product[x >> 9][y >> 9] << 9 | (y & 511);
                sliceMoveTable[i][a + j] = x;
            }
        }
}

void initFlipMove() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < CubieCube::kFlipClasses; ++i) {
        c.setFlip(CubieCube::flipSymToRaw[i]);
        for (int m = 0; m < 18; ++m) {
            CubieCube::EdgeMult(c, moves[m], d);
            flipMoveTable[i][m] = d.getFlipSym();
        }
    }
}

void initTwistMove() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < CubieCube::kTwistClasses; ++i) {
        c.setTwist(CubieCube::twistSymToRaw[i]);
        for (int m = 0; m < 18; ++m) {
            CubieCube::CornMult(c, moves[m], d);
            twistMoveTable[i][m] = d.getTwistSym();
        }
    }
}

void initCPermMove() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < CubieCube::kPermClasses; ++i) {
        c.setCPerm(CubieCube::permSymToRaw[i]);
        for (int m = 0; m < 18; ++m) {
            CubieCube::CornMult(c, moves[m], d);
            cornerPermMoveTable[i][m] = d.getCPermSym();
        }
    }
}

void initEPermMove() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < CubieCube::kPermClasses; ++i) {
        c.setEPerm(CubieCube::permSymToRaw[i]);
        for (int k = 0; k < 10; ++k) {
            CubieCube::EdgeMult(c, moves[Util::phase2Moves[k]], d);
            edgePermMoveTable[i][k] = d.getEPermSym();
        }
    }
}

void initMPermMoveConj() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < kSliceOrders; ++i) {
        c.setMPerm(i);
        for (int k = 0; k < 10; ++k) {
            CubieCube::EdgeMult(c, moves[Util::phase2Moves[k]], d);
            slicePermMoveTable[i][k] = d.getMPerm();
        }
        for (int s = 0; s < 16; ++s) {
            CubieCube::EdgeConjugate(c, CubieCube::symInverse[s], d);
            slicePermConjTable[i][s] = d.getMPerm();
        }
    }
}

void initSliceTwistPrun() {
    initRawSymPrun({sliceTwistPruning, 6, &sliceMoveTable[0][0], &sliceConjTable[0][0], &twistMoveTable[0][0],
                    CubieCube::twistSelfSymmetry, nullptr, nullptr, 3, kSlices, CubieCube::kTwistClasses, 18,
                    18, 8});
}

void initSliceFlipPrun() {
    initRawSymPrun({sliceFlipPruning, 6, &sliceMoveTable[0][0], &sliceConjTable[0][0], &flipMoveTable[0][0],
                    CubieCube::flipSelfSymmetry, nullptr, nullptr, 3, kSlices, CubieCube::kFlipClasses, 18,
                    18, 8});
}

void initMEPermPrun() {
    initRawSymPrun({sliceEdgePermPruning, 7, &slicePermMoveTable[0][0], &slicePermConjTable[0][0],
                    &edgePermMoveTable[0][0], CubieCube::permSelfSymmetry, nullptr, nullptr, 4, kSliceOrders,
                    CubieCube::kPermClasses, 10, 10, 16});
}

void initMCPermPrun() {
    initRawSymPrun({sliceCornerPermPruning, 10, &slicePermMoveTable[0][0], &slicePermConjTable[0][0],
                    &cornerPermMoveTable[0][0], CubieCube::permSelfSymmetry, CubieCube::cornerSymCorrection,
                    Util::phase2Moves.data(), 4, kSliceOrders, CubieCube::kPermClasses, 10, 18, 16});
}

} // namespace four::CoordCube
