/*
 * Checks the piece-level cube and its tables: moves, symmetries, coordinates with their classes,
 * and the URF rotation. The tables are compared with rows written by hand, with stickers from the
 * cube model and with products worked out piece by piece. The fixture fills the static tables
 * once, before its first test, and the tests then read them.
 */
#include "solvers/TPCubieCube.h"

#include "ModelCheck.h"
#include "solvers/TPUtil.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using solvercheck::faceletsAfter;

class TPCubieCubeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TPCubieCube::initAllOnce_(); }

    static TPCubieCube product(const TPCubieCube& a, const TPCubieCube& b) {
        TPCubieCube p;
        TPCubieCube::CornMult(a, b, p);
        TPCubieCube::EdgeMult(a, b, p);
        return p;
    }
};

// Entry i of cp and ep names the piece sitting in place i; entry i of co and eo gives its twist or
// flip there. An empty {} means all zeros, so no piece is turned.
struct MoveCubeRow {
    int move;
    std::array<int, 8> cp, co;
    std::array<int, 12> ep, eo;
};

// The six quarter turns written out piece by piece, against the cubes decoded from their coordinates.
TEST_F(TPCubieCubeTest, QuarterTurnsDecodeToTheirPieces) {
    // The same numbers serve for pieces and places. The row for move 0 starts with UBR, so after
    // that turn place URF (0) holds corner UBR (3).
    enum { UR, UF, UL, UB, DR, DF, DL, DB, FR, FL, BL, BR };
    enum { URF, UFL, ULB, UBR, DFR, DLF, DBL, DRB };
    const MoveCubeRow rows[] = {
        {0,
         {UBR, URF, UFL, ULB, DFR, DLF, DBL, DRB},
         {},
         {UB, UR, UF, UL, DR, DF, DL, DB, FR, FL, BL, BR},
         {}},
        {3,
         {DFR, UFL, ULB, URF, DRB, DLF, DBL, UBR},
         {2, 0, 0, 1, 1, 0, 0, 2},
         {FR, UF, UL, UB, BR, DF, DL, DB, DR, FL, BL, UR},
         {}},
        {6,
         {UFL, DLF, ULB, UBR, URF, DFR, DBL, DRB},
         {1, 2, 0, 0, 2, 1, 0, 0},
         {UR, FL, UL, UB, DR, FR, DL, DB, UF, DF, BL, BR},
         {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}},
        {9,
         {URF, UFL, ULB, UBR, DLF, DBL, DRB, DFR},
         {},
         {UR, UF, UL, UB, DF, DL, DB, DR, FR, FL, BL, BR},
         {}},
        {12,
         {URF, ULB, DBL, UBR, DFR, UFL, DLF, DRB},
         {0, 1, 2, 0, 0, 2, 1, 0},
         {UR, UF, BL, UB, DR, DF, FL, DB, FR, UL, DL, BR},
         {}},
        {15,
         {URF, UFL, UBR, DRB, DFR, DLF, ULB, DBL},
         {0, 0, 1, 2, 0, 0, 2, 1},
         {UR, UF, UL, BR, DR, DF, DL, BL, FR, FL, UB, DB},
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}},
    };
    for (const auto& row : rows) {
        const TPCubieCube& m = TPCubieCube::moveCube[row.move];
        EXPECT_EQ(m.cp, row.cp) << row.move;
        EXPECT_EQ(m.co, row.co) << row.move;
        EXPECT_EQ(m.ep, row.ep) << row.move;
        EXPECT_EQ(m.eo, row.eo) << row.move;
        // Also tests the product itself: twists must add up modulo 3 and flips modulo 2 to cancel
        // after four turns.
        EXPECT_EQ(product(product(product(m, m), m), m), TPCubieCube()) << row.move;
    }
}

// Pieces to stickers for every move, against the cube model's own turns.
TEST_F(TPCubieCubeTest, EveryMoveShowsTheStickersTheCubeModelShows) {
    // The index is the move number: three times the face number, plus 0, 1 or 2 for a quarter,
    // half or reverse turn. L' is face 4, so 4 * 3 + 2 = 14.
    const char* const names[18] = {"U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'",
                                   "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};
    for (int m = 0; m < 18; ++m) {
        EXPECT_EQ(TPUtil::toFaceCube(TPCubieCube::moveCube[m]), faceletsAfter(3, names[m])) << names[m];
    }
    const std::string scrambled = faceletsAfter(3, "R U F' D2 L B' U2 R2 F");
    std::array<int, 54> f{};
    for (int i = 0; i < 54; ++i) {
        f[i] = static_cast<int>(std::string("URFDLB").find(scrambled[i]));
    }
    TPCubieCube cube;
    TPUtil::toCubieCube(f, cube);
    EXPECT_EQ(TPUtil::toFaceCube(cube), scrambled);
}

TEST_F(TPCubieCubeTest, SymmetryGroupIsClosedWithInverses) {
    EXPECT_EQ(TPCubieCube::CubeSym[0], TPCubieCube());
    for (int i = 0; i < TPCubieCube::kSyms; ++i) {
        EXPECT_EQ(TPCubieCube::symProduct[i][TPCubieCube::symInverse[i]], 0) << i;
        for (int j = 0; j < TPCubieCube::kSyms; ++j) {
            TPCubieCube p;
            TPCubieCube::CornMult(TPCubieCube::CubeSym[i], TPCubieCube::CubeSym[j], p);
            EXPECT_EQ(p.cp, TPCubieCube::CubeSym[TPCubieCube::symProduct[i][j]].cp);
        }
    }
}

// The map is found from four corner places only; every mapped move must be the whole conjugate.
TEST_F(TPCubieCubeTest, SymMoveMapIsTheExactConjugateOfEveryMove) {
    for (int s = 0; s < TPCubieCube::kSyms; ++s) {
        for (int m = 0; m < 18; ++m) {
            TPCubieCube c;
            // symMoveMap is stored for conjugation by the inverse of s. Passing s itself would
            // compare with the row of the inverse symmetry.
            TPCubieCube::CornConjugate(TPCubieCube::moveCube[m], TPCubieCube::symInverse[s], c);
            TPCubieCube::EdgeConjugate(TPCubieCube::moveCube[m], TPCubieCube::symInverse[s], c);
            const TPCubieCube& mapped = TPCubieCube::moveCube[TPCubieCube::symMoveMap[s][m]];
            EXPECT_EQ(c.cp, mapped.cp) << s << " " << m;
            EXPECT_EQ(c.co, mapped.co) << s << " " << m;
            EXPECT_EQ(c.ep, mapped.ep) << s << " " << m;
            EXPECT_EQ(c.eo, mapped.eo) << s << " " << m;
        }
    }
    // Pins down symmetry 1: U and D stay, R goes to B (3 to 15), B to L, L to F and F to R. The
    // three moves of a face keep their order, so turn directions survive and this is a rotation,
    // not a mirror image.
    EXPECT_EQ(TPCubieCube::symMoveMap[1],
              (std::array<int, 18>{0, 1, 2, 15, 16, 17, 3, 4, 5, 9, 10, 11, 6, 7, 8, 12, 13, 14}));
}

// Each raw coordinate maps to a class and a symmetry that conjugate the class representative back to it,
// and the classes number exactly as the symmetry reduction says.
TEST_F(TPCubieCubeTest, EveryRawCoordinateConjugatesBackFromItsClass) {
    std::set<int> flipClasses, twistClasses, permClasses;
    TPCubieCube c, d;
    for (int raw = 0; raw < TPCubieCube::kFlips; ++raw) {
        c.setFlip(raw);
        // The value packs the class above the low three bits and the symmetry in them: 29 means
        // class 3 and symmetry 5.
        const int v = c.getFlipSym();
        flipClasses.insert(v >> 3);
        c.setFlip(TPCubieCube::flipSymToRaw[v >> 3]);
        // Three bits name eight symmetries, and doubling gives the even indexes 0 to 14 that the
        // conjugation takes, so 5 becomes 10. By now c holds the class representative, not the raw
        // coordinate.
        TPCubieCube::EdgeConjugate(c, 2 * (v & 7), d);
        ASSERT_EQ(d.getFlip(), raw);
    }
    for (int raw = 0; raw < TPCubieCube::kTwists; ++raw) {
        c.setTwist(raw);
        const int v = c.getTwistSym();
        twistClasses.insert(v >> 3);
        c.setTwist(TPCubieCube::twistSymToRaw[v >> 3]);
        TPCubieCube::CornConjugate(c, 2 * (v & 7), d);
        ASSERT_EQ(d.getTwist(), raw);
    }
    for (int raw = 0; raw < TPCubieCube::kPerms; ++raw) {
        c.setEPerm(raw);
        int v = c.getEPermSym();
        permClasses.insert(v >> 4);
        c.setEPerm(TPCubieCube::permSymToRaw[v >> 4]);
        TPCubieCube::EdgeConjugate(c, v & 15, d);
        ASSERT_EQ(d.getEPerm(), raw);

        c.setCPerm(raw);
        v = c.getCPermSym();
        // Corners look up their representative in the same table as edges, so the classes
        // collected from the edges are enough for the count below.
        c.setCPerm(TPCubieCube::permSymToRaw[v >> 4]);
        TPCubieCube::CornConjugate(c, v & 15, d);
        ASSERT_EQ(d.getCPerm(), raw);
    }
    // The round trips above would still pass if one class were stored as two; the counts catch
    // that.
    EXPECT_EQ(flipClasses.size(), 336u);
    EXPECT_EQ(twistClasses.size(), 324u);
    EXPECT_EQ(permClasses.size(), 2768u);
}

TEST_F(TPCubieCubeTest, CombinationCoordinatesRoundTripForEveryValue) {
    const TPCubieCube solved;
    EXPECT_EQ(solved.getUDSlice(), 0);
    EXPECT_EQ(solved.getU4Comb(), 494);
    EXPECT_EQ(solved.getD4Comb(), 425);
    for (const int mask : {0, 4, 8}) {
        for (int order = 0; order < 24; ++order) {
            for (int place = 0; place < 495; ++place) {
                std::array<int, 12> ep{};
                // There are 495 ways to choose 4 of 12 places, which fits in nine bits, and 24
                // orders of 4 pieces. Order 2 with place 5 gives 2 * 512 + 5 = 1029.
                const int idx = order << 9 | place;
                TPUtil::setComb(ep.data(), idx, mask);
                // ep starts as twelve zeros, so sorting to 0 to 11 proves that setComb also fills
                // in the other eight edges and uses no edge twice.
                std::array<int, 12> sorted = ep;
                std::sort(sorted.begin(), sorted.end());
                ASSERT_EQ(sorted, solved.ep) << mask << " " << idx;
                ASSERT_EQ(TPUtil::getComb(ep.data(), mask), idx) << mask;
            }
        }
    }
}

TEST_F(TPCubieCubeTest, FlipAndTwistSettersKeepTheCubeLegal) {
    TPCubieCube c;
    // 2047 is eleven set bits, one each for eleven edges. The twelfth flip is not free: the sum
    // must be even, so it becomes 1 too.
    c.setFlip(2047);
    EXPECT_EQ(c.eo, (std::array<int, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    for (int t = 0; t < TPCubieCube::kTwists; t += 97) {
        c.setTwist(t);
        EXPECT_EQ(c.getTwist(), t);
        EXPECT_EQ(c.verify(), 0);
    }
}

// The diagonal rotation turns each move into the move the search's start-state map says.
TEST_F(TPCubieCubeTest, UrfRotationMapsEveryMoveAsTheStartStatesExpect) {
    // Entry m is the move that m becomes. One rotation takes U to F (0 to 6); the second row is
    // the first applied twice, so U goes 0 to 6 to 3, which is R.
    const std::array<int, 18> urfRow1{6, 7, 8, 0, 1, 2, 3, 4, 5, 15, 16, 17, 9, 10, 11, 12, 13, 14};
    const std::array<int, 18> urfRow2{3, 4, 5, 6, 7, 8, 0, 1, 2, 12, 13, 14, 15, 16, 17, 9, 10, 11};
    const TPCubieCube& urf1 = TPCubieCube::urf1;
    const TPCubieCube& urf2 = TPCubieCube::urf2;
    EXPECT_EQ(product(urf1, urf2), TPCubieCube());
    EXPECT_EQ(product(product(urf1, urf1), urf1), TPCubieCube());
    for (int m = 0; m < 18; ++m) {
        EXPECT_EQ(product(product(urf1, TPCubieCube::moveCube[m]), urf2), TPCubieCube::moveCube[urfRow1[m]])
            << m;
        EXPECT_EQ(product(product(product(product(urf1, urf1), TPCubieCube::moveCube[m]), urf2), urf2),
                  TPCubieCube::moveCube[urfRow2[m]])
            << m;
        // URFConjugate changes the cube in place, and one call equals two steps of the urf1
        // conjugation above.
        TPCubieCube conjugated = TPCubieCube::moveCube[m];
        conjugated.URFConjugate();
        EXPECT_EQ(conjugated, TPCubieCube::moveCube[urfRow2[m]]) << m;
    }
}

TEST_F(TPCubieCubeTest, InverseUndoesTheCube) {
    // R, F2, L': F2 does not commute with the other two, so an inverse that kept the order of the
    // moves would fail.
    TPCubieCube c =
        product(product(TPCubieCube::moveCube[3], TPCubieCube::moveCube[7]), TPCubieCube::moveCube[14]);
    TPCubieCube inv = c;
    inv.invCubieCube();
    EXPECT_EQ(product(c, inv), TPCubieCube());
    EXPECT_EQ(product(inv, c), TPCubieCube());
}

} // namespace
