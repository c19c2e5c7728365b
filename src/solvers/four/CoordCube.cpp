/*
 * Fills the coordinate tables by setting up a cube for each coordinate value, multiplying or
 * conjugating it, and reading the coordinate back. The pruning tables are then computed from those
 * tables alone, with no cubes involved. CubieCube's moves, symmetries and class tables must be
 * ready first, and each pruning table needs its move and conjugation tables filled.
 */
#include "solvers/four/CoordCube.h"

#include "solvers/PruningTable.h"
#include "solvers/four/CubieCube.h"
#include "solvers/four/Util.h"

#include <span>

namespace four::CoordCube {

namespace {

// Views the table row by row as one run without copying, so entry (r, c) is at r * Columns + c.
template <typename T, std::size_t Rows, std::size_t Columns>
std::span<const T> flat(const T (&table)[Rows][Columns]) {
    return {&table[0][0], Rows * Columns};
}

} // namespace

void initUDSliceMoveConj() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < kSlices; ++i) {
        c.setUDSlice(i);
        // Only the first of each three turns of a face is multiplied out here; the others are
        // composed below.
        for (int a = 0; a < 18; a += 3) {
            CubieCube::EdgeMult(c, moves[a], d);
            sliceMoveTable[i][a] = d.getUDSlice();
        }
        // Only the even symmetries are used, packed into eight columns, so symmetry 6 is in column
        // 3. The mask drops the order of the slice edges and keeps their location.
        for (int k = 0; k < 16; k += 2) {
            CubieCube::EdgeConjugate(c, CubieCube::symInverse[k], d);
            sliceConjTable[i][k >> 1] = d.getUDSlice() & 511;
        }
    }
    // Runs as a separate loop because it reads the first-turn column of other rows, which must all
    // be complete.
    for (int i = 0; i < kSlices; ++i)
        for (int a = 0; a < 18; a += 3) {
            int x = sliceMoveTable[i][a];
            for (int j = 1; j < 3; ++j) {
                const int y = sliceMoveTable[x & 511][a];
                // The low nine bits are the location and the bits above are the order: 2660 is
                // order 5 at location 100. The table row assumes order 0, so the turn's own order
                // is combined with the one already gathered.
                x = Util::perm4Product[x >> 9][y >> 9] << 9 | (y & 511);
                sliceMoveTable[i][a + j] = x;
            }
        }
}

void initFlipMove() {
    const auto& moves = CubieCube::moveCube();
    CubieCube c, d;
    for (int i = 0; i < CubieCube::kFlipClasses; ++i) {
        // Only the class representative is moved; the stored result carries the new class together
        // with a symmetry.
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
        // Corners share the class table built from edge permutations, and getCPermSym() makes up
        // for the difference when reading back.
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
            // Column k stands for move phase2Moves[k], not for move k.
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
            // Conjugating by the inverse makes column s correspond to symmetry s, as in the slice
            // table.
            CubieCube::EdgeConjugate(c, CubieCube::symInverse[s], d);
            slicePermConjTable[i][s] = d.getMPerm();
        }
    }
}

void initSliceTwistPrun() {
    // 324 * 495 = 160380 entries fill 20047 words and half of another, hence the extra word in
    // this table's size.
    cubie::initRawSymPrun(sliceTwistPruning, {flat(sliceMoveTable), flat(sliceConjTable),
                                              flat(twistMoveTable), CubieCube::twistSelfSymmetry, nullptr,
                                              nullptr, 3, kSlices, CubieCube::kTwistClasses, 18, 18, 8, 6});
}

void initSliceFlipPrun() {
    cubie::initRawSymPrun(sliceFlipPruning, {flat(sliceMoveTable), flat(sliceConjTable), flat(flipMoveTable),
                                             CubieCube::flipSelfSymmetry, nullptr, nullptr, 3, kSlices,
                                             CubieCube::kFlipClasses, 18, 18, 8, 6});
}

void initMEPermPrun() {
    cubie::initRawSymPrun(sliceEdgePermPruning,
                          {flat(slicePermMoveTable), flat(slicePermConjTable), flat(edgePermMoveTable),
                           CubieCube::permSelfSymmetry, nullptr, nullptr, 4, kSliceOrders,
                           CubieCube::kPermClasses, 10, 10, 16, 7});
}

void initMCPermPrun() {
    // The corner table has a column for each of the 18 moves while the slice table has ten, so
    // phase2Moves is passed to translate the column. The edge table already has the ten columns
    // and gets a null pointer there.
    cubie::initRawSymPrun(sliceCornerPermPruning, {flat(slicePermMoveTable), flat(slicePermConjTable),
                                                   flat(cornerPermMoveTable), CubieCube::permSelfSymmetry,
                                                   CubieCube::cornerSymCorrection, Util::phase2Moves.data(),
                                                   4, kSliceOrders, CubieCube::kPermClasses, 10, 18, 16, 10});
}

} // namespace four::CoordCube
