/*
 * Fills the static tables that turn a face turn or a symmetry applied to a coordinate into an
 * array lookup. The move and conjugation builders set a cube to one coordinate, multiply or
 * conjugate it at piece level and read the new coordinate back. The pruning builders then hand
 * those finished tables, flattened, to the shared initRawSymPrun. All of it relies on the move
 * cubes, symmetry cubes and class tables of TPCubieCube being filled first.
 */
#include "solvers/TPCoordCube.h"

#include "solvers/TPUtil.h"

// An entry packs two numbers: the slice combination (0-494) in the low nine bits and the order of
// its four edges above them. Order 5 with combination 100 is stored as 5 * 512 + 100 = 2660.
std::array<std::array<uint16_t, 18>, TPCoordCube::kSlices> TPCoordCube::sliceMoveTable;
std::array<std::array<uint16_t, 8>, TPCoordCube::kSlices> TPCoordCube::sliceConjTable;
std::array<std::array<uint16_t, 18>, TPCubieCube::kFlipClasses> TPCoordCube::flipMoveTable;
std::array<std::array<uint16_t, 18>, TPCubieCube::kTwistClasses> TPCoordCube::twistMoveTable;
std::array<std::array<uint16_t, 18>, TPCubieCube::kPermClasses> TPCoordCube::cornerPermMoveTable;
std::array<std::array<uint16_t, 10>, TPCubieCube::kPermClasses> TPCoordCube::edgePermMoveTable;
std::array<std::array<uint16_t, 10>, TPCoordCube::kSliceOrders> TPCoordCube::slicePermMoveTable;
std::array<std::array<uint16_t, 16>, TPCoordCube::kSliceOrders> TPCoordCube::slicePermConjTable;
// Eight entries share a word, so the word count is rounded up: 324 * 495 = 160380 entries take
// 20048 words.
std::array<uint32_t, (TPCubieCube::kTwistClasses * TPCoordCube::kSlices + 7) / 8>
    TPCoordCube::sliceTwistPruning;
std::array<uint32_t, (TPCubieCube::kFlipClasses * TPCoordCube::kSlices + 7) / 8>
    TPCoordCube::sliceFlipPruning;
std::array<uint32_t, (TPCubieCube::kPermClasses * TPCoordCube::kSliceOrders + 7) / 8>
    TPCoordCube::sliceEdgePermPruning;
std::array<uint32_t, (TPCubieCube::kPermClasses * TPCoordCube::kSliceOrders + 7) / 8>
    TPCoordCube::sliceCornerPermPruning;

namespace {

// The rows of the nested arrays lie back to back, so entry [i][m] of an 18-column table is element
// i * 18 + m of the span. The span only refers to the table, which must outlive it.
template <typename Table> std::span<const uint16_t> flat(const Table& t) {
    return {t[0].data(), t.size() * t[0].size()};
}

uint16_t u16(int v) {
    return static_cast<uint16_t>(v);
}

} // namespace

void TPCoordCube::initUDSliceMoveConj() {
    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < kSlices; ++i) {
        c.setUDSlice(i);
        // Only the quarter turns, columns 0, 3, ... 15, are worked out on pieces; the second pass
        // derives the columns between them.
        for (int a = 0; a < 18; a += 3) {
            TPCubieCube::EdgeMult(c, TPCubieCube::moveCube[a], d);
            sliceMoveTable[i][a] = u16(d.getUDSlice());
        }
        for (int k = 0; k < 8; ++k) {
            // Column k conjugates by the inverse of symmetry 2k. The mask drops the edge order and
            // keeps the combination alone.
            TPCubieCube::EdgeConjugate(c, TPCubieCube::symInverse[2 * k], d);
            sliceConjTable[i][k] = u16(d.getUDSlice() & 511);
        }
    }
    // Half and counter-clockwise turns are one and two more quarter turns; the order part composes through
    // perm4Product because the table entry starts from order 0.
    for (int i = 0; i < kSlices; ++i) {
        for (int a = 0; a < 18; a += 3) {
            int x = sliceMoveTable[i][a];
            for (int p = 1; p < 3; ++p) {
                // The combination reached so far can be any row, so column a must already be
                // filled for all of them; that is why this is a separate pass. It writes only
                // columns a + 1 and a + 2, leaving the quarter turns intact.
                const int y = sliceMoveTable[x & 511][a];
                x = TPUtil::perm4Product[x >> 9][y >> 9] << 9 | (y & 511);
                sliceMoveTable[i][a + p] = u16(x);
            }
        }
    }
}

void TPCoordCube::initFlipMove() {
    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < TPCubieCube::kFlipClasses; ++i) {
        // One row per class is enough: the cube is set to the class representative, and the stored
        // result names the class reached together with a symmetry.
        c.setFlip(TPCubieCube::flipSymToRaw[i]);
        for (int m = 0; m < 18; ++m) {
            TPCubieCube::EdgeMult(c, TPCubieCube::moveCube[m], d);
            flipMoveTable[i][m] = u16(d.getFlipSym());
        }
    }
}

void TPCoordCube::initTwistMove() {
    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < TPCubieCube::kTwistClasses; ++i) {
        c.setTwist(TPCubieCube::twistSymToRaw[i]);
        for (int m = 0; m < 18; ++m) {
            TPCubieCube::CornMult(c, TPCubieCube::moveCube[m], d);
            twistMoveTable[i][m] = u16(d.getTwistSym());
        }
    }
}

void TPCoordCube::initCPermMove() {
    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < TPCubieCube::kPermClasses; ++i) {
        c.setCPerm(TPCubieCube::permSymToRaw[i]);
        for (int m = 0; m < 18; ++m) {
            TPCubieCube::CornMult(c, TPCubieCube::moveCube[m], d);
            // Class and symmetry together can reach 2768 * 16 - 1 = 44287, which fits 16 bits only
            // as an unsigned value.
            cornerPermMoveTable[i][m] = u16(d.getCPermSym());
        }
    }
}

void TPCoordCube::initEPermMove() {
    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < TPCubieCube::kPermClasses; ++i) {
        c.setEPerm(TPCubieCube::permSymToRaw[i]);
        for (int k = 0; k < 10; ++k) {
            // Column k stands for move phase2Moves[k], not for move k. The rank covers eight edges
            // (8! = 40320), so it has a meaning only under moves that keep those edges within
            // their own eight places.
            TPCubieCube::EdgeMult(c, TPCubieCube::moveCube[TPUtil::phase2Moves[k]], d);
            edgePermMoveTable[i][k] = u16(d.getEPermSym());
        }
    }
}

void TPCoordCube::initMPermMoveConj() {
    TPCubieCube c;
    TPCubieCube d;
    for (int i = 0; i < kSliceOrders; ++i) {
        c.setMPerm(i);
        for (int k = 0; k < 10; ++k) {
            TPCubieCube::EdgeMult(c, TPCubieCube::moveCube[TPUtil::phase2Moves[k]], d);
            slicePermMoveTable[i][k] = u16(d.getMPerm());
        }
        for (int s = 0; s < TPCubieCube::kSyms; ++s) {
            TPCubieCube::EdgeConjugate(c, TPCubieCube::symInverse[s], d);
            slicePermConjTable[i][s] = u16(d.getMPerm());
        }
    }
}

void TPCoordCube::initSliceTwistPrun() {
    // The flattened spans no longer know their row lengths, so 18, 18 and 8 repeat the column
    // counts of the slice move, twist move and conjugation tables and must change along with them.
    initRawSymPrun(sliceTwistPruning, {flat(sliceMoveTable), flat(sliceConjTable), flat(twistMoveTable),
                                       TPCubieCube::twistSelfSymmetry, nullptr, nullptr, 3, kSlices,
                                       TPCubieCube::kTwistClasses, 18, 18, 8, 6});
}

void TPCoordCube::initSliceFlipPrun() {
    initRawSymPrun(sliceFlipPruning, {flat(sliceMoveTable), flat(sliceConjTable), flat(flipMoveTable),
                                      TPCubieCube::flipSelfSymmetry, nullptr, nullptr, 3, kSlices,
                                      TPCubieCube::kFlipClasses, 18, 18, 8, 6});
}

void TPCoordCube::initMEPermPrun() {
    initRawSymPrun(sliceEdgePermPruning,
                   {flat(slicePermMoveTable), flat(slicePermConjTable), flat(edgePermMoveTable),
                    TPCubieCube::permSelfSymmetry, nullptr, nullptr, 4, kSliceOrders,
                    TPCubieCube::kPermClasses, 10, 10, 16, 7});
}

void TPCoordCube::initMCPermPrun() {
    // The corner table has 18 columns against 10 for the slice order, so phase2Moves is passed to
    // match them up. Corner classes are borrowed from the edge classes, hence the symmetry
    // correction.
    initRawSymPrun(sliceCornerPermPruning,
                   {flat(slicePermMoveTable), flat(slicePermConjTable), flat(cornerPermMoveTable),
                    TPCubieCube::permSelfSymmetry, TPCubieCube::cornerSymCorrection.data(),
                    TPUtil::phase2Moves.data(), 4, kSliceOrders, TPCubieCube::kPermClasses, 10, 18, 16, 10});
}

void TPCoordCube::initAll() {
    // The first six builders do not read each other's tables, but the four pruning builders read
    // what these six have filled and must stay last.
    initFlipMove();
    initTwistMove();
    initUDSliceMoveConj();
    initCPermMove();
    initEPermMove();
    initMPermMoveConj();
    initSliceTwistPrun();
    initSliceFlipPrun();
    initMEPermPrun();
    initMCPermPrun();
}
