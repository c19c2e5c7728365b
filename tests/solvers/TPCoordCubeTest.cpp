/*
 * Checks the 3x3 solver's coordinate tables against cubes that are really turned. The pruning
 * tables are judged by how many entries they hold at each distance, the move tables by following
 * coordinates through random turns and comparing them with the cube after each step. The fixture
 * prepares the shared tables once for its tests. The last two tests need none of them: they hand
 * the pruning builder tiny move tables that it cannot complete and expect an exception.
 */
#include "solvers/TPCoordCube.h"

#include "CubeStates.h"
#include "solvers/TPUtil.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

using solvercheck::randomCube;

class TPCoordCubeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TPCubieCube::initAllOnce_(); }

    // Corners and edges are multiplied separately, and each call fills only its own half of p, so
    // both are needed for a whole cube.
    static TPCubieCube turned(const TPCubieCube& a, int move) {
        TPCubieCube p;
        TPCubieCube::CornMult(a, TPCubieCube::moveCube[move], p);
        TPCubieCube::EdgeMult(a, TPCubieCube::moveCube[move], p);
        return p;
    }
};

// Counts how many of the first entries lie at each distance. Expected counts that add up to the
// number of entries also show that none was left unreached.
std::map<int, int> distribution(std::span<const uint32_t> table, int entries) {
    std::map<int, int> counts;
    for (int i = 0; i < entries; ++i) {
        ++counts[TPCoordCube::getPruning(table, i)];
    }
    return counts;
}

// Exact breadth-first distances: any slip in a move table, a conjugation or the symmetric fill changes them.
TEST_F(TPCoordCubeTest, PruningTablesHoldTheExactDistanceCounts) {
    const std::map<int, int> sliceTwist{{0, 1},    {1, 2},     {2, 14},    {3, 109},   {4, 924},
                                        {5, 7711}, {6, 42500}, {7, 85534}, {8, 23436}, {9, 149}};
    const std::map<int, int> sliceFlip{{0, 1},    {1, 3},     {2, 26},    {3, 196},   {4, 1054},
                                       {5, 6874}, {6, 37655}, {7, 90336}, {8, 30065}, {9, 110}};
    const std::map<int, int> sliceEdgePerm{{0, 1},     {1, 3},    {2, 11},    {3, 47},    {4, 286},
                                           {5, 1441},  {6, 6112}, {7, 19389}, {8, 28940}, {9, 8596},
                                           {10, 1252}, {11, 270}, {12, 84}};
    const std::map<int, int> sliceCornerPerm{{0, 1},      {1, 3},      {2, 10},    {3, 44},    {4, 214},
                                             {5, 846},    {6, 2413},   {7, 5122},  {8, 8639},  {9, 12128},
                                             {10, 12571}, {11, 12985}, {12, 7754}, {13, 3366}, {14, 336}};
    // Classes times slice places for the first two tables, permutation classes times the 24 slice
    // orders for the others. The expected counts for twist add up to 324 * 495 = 160380.
    EXPECT_EQ(distribution(TPCoordCube::sliceTwistPruning, 324 * 495), sliceTwist);
    EXPECT_EQ(distribution(TPCoordCube::sliceFlipPruning, 336 * 495), sliceFlip);
    EXPECT_EQ(distribution(TPCoordCube::sliceEdgePermPruning, 2768 * 24), sliceEdgePerm);
    EXPECT_EQ(distribution(TPCoordCube::sliceCornerPermPruning, 2768 * 24), sliceCornerPerm);
    // Eight four-bit entries fit in a word, with a part-filled word rounded up: 20048 + 20790 +
    // 8304 + 8304 = 57446.
    const size_t words = TPCoordCube::sliceTwistPruning.size() + TPCoordCube::sliceFlipPruning.size() +
                         TPCoordCube::sliceEdgePermPruning.size() +
                         TPCoordCube::sliceCornerPermPruning.size();
    EXPECT_EQ(words, 57446u);
}

TEST_F(TPCoordCubeTest, SliceMoveTableAgreesWithCubieMultiplicationIncludingOrder) {
    EXPECT_EQ(TPCoordCube::sliceMoveTable[0][0], 0);
    TPCubieCube c;
    // The number holds the order of the slice edges above bit 9 and their places in the low nine
    // bits: 1543 = 3 * 512 + 7 is order 3 at places 7. Nine bits could count to 511, so values
    // from kSlices up are skipped.
    for (int v = 0; v < 24 * 512; ++v) {
        if ((v & 511) >= TPCoordCube::kSlices) {
            continue;
        }
        c.setUDSlice(v);
        for (int m = 0; m < 18; ++m) {
            const int y = TPCoordCube::sliceMoveTable[v & 511][m];
            // The table has rows for the places only. The change of order it returns must
            // therefore be combined with the order the cube already had, while the new places are
            // taken as they are.
            const int tracked = TPUtil::perm4Product[v >> 9][y >> 9] << 9 | (y & 511);
            ASSERT_EQ(tracked, turned(c, m).getUDSlice()) << v << " " << m;
        }
    }
}

// Follows random turn sequences through the class move tables exactly as the search does and checks, at
// every step, that the tracked (class, symmetry) still describes the real cube.
TEST_F(TPCoordCubeTest, TrackedCoordinatesMatchTheTurnedCube) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> anyMove(0, 17);
    std::uniform_int_distribution<int> phase2Move(0, 9);
    TPCubieCube rep, conj;
    for (int walk = 0; walk < 40; ++walk) {
        TPCubieCube cube = randomCube(rng);
        int twist = cube.getTwistSym();
        int flip = cube.getFlipSym();
        int corn = cube.getCPermSym();
        for (int step = 0; step < 100; ++step) {
            const int m = anyMove(rng);
            cube = turned(cube, m);
            // The table knows only class representatives, so the move is first translated by the
            // current symmetry into the representative's view.
            int x = TPCoordCube::twistMoveTable[twist >> 3][TPCubieCube::sym8MoveMap[twist & 7][m]];
            // The new class comes straight from x, but its symmetry is relative to the old view
            // and has to be multiplied by the old one. The right side still reads the old twist,
            // so this cannot be split into two updates of the same variable.
            twist = (x >> 3) << 3 | TPCubieCube::sym8Product[x & 7][twist & 7];
            x = TPCoordCube::flipMoveTable[flip >> 3][TPCubieCube::sym8MoveMap[flip & 7][m]];
            flip = (x >> 3) << 3 | TPCubieCube::sym8Product[x & 7][flip & 7];
            // Corner permutations use all sixteen symmetries, hence four low bits here against
            // three for twist and flip.
            x = TPCoordCube::cornerPermMoveTable[corn >> 4][TPCubieCube::symMoveMap[corn & 15][m]];
            corn = (x >> 4) << 4 | TPCubieCube::symProduct[x & 15][corn & 15];

            rep.setTwist(TPCubieCube::twistSymToRaw[twist >> 3]);
            // Rebuilds the raw value from class and symmetry. The eight symmetries used for twist
            // and flip are the even ones of the sixteen, hence the factor 2: symmetry 3 is number
            // 6 here.
            TPCubieCube::CornConjugate(rep, 2 * (twist & 7), conj);
            ASSERT_EQ(conj.getTwist(), cube.getTwist());
            rep.setFlip(TPCubieCube::flipSymToRaw[flip >> 3]);
            TPCubieCube::EdgeConjugate(rep, 2 * (flip & 7), conj);
            ASSERT_EQ(conj.getFlip(), cube.getFlip());
            rep.setCPerm(TPCubieCube::permSymToRaw[corn >> 4]);
            TPCubieCube::CornConjugate(rep, corn & 15, conj);
            ASSERT_EQ(conj.getCPerm(), cube.getCPerm());
        }
    }
    // Edge permutation and slice order inside the phase-2 group.
    for (int walk = 0; walk < 40; ++walk) {
        // Starts solved and takes only phase-two turns, because the edge permutation and slice
        // order are defined only within that group.
        TPCubieCube cube;
        int edge = 0;
        int mid = 0;
        for (int step = 0; step < 100; ++step) {
            const int k = phase2Move(rng);
            // k is the position in the phase-two list. The cube needs the full move number, while
            // the two tables below are indexed by k itself.
            cube = turned(cube, TPUtil::phase2Moves[k]);
            const int y =
                TPCoordCube::edgePermMoveTable[edge >> 4][TPCubieCube::symMoveMapPhase2[edge & 15][k]];
            edge = (y >> 4) << 4 | TPCubieCube::symProduct[y & 15][edge & 15];
            // The slice order has only 24 values and is followed as it is, without classes or
            // symmetries.
            mid = TPCoordCube::slicePermMoveTable[mid][k];
            rep.setEPerm(TPCubieCube::permSymToRaw[edge >> 4]);
            TPCubieCube::EdgeConjugate(rep, edge & 15, conj);
            ASSERT_EQ(conj.getEPerm(), cube.getEPerm());
            ASSERT_EQ(mid, cube.getMPerm());
            const int u = cube.getU4Comb();
            // Finds the edge permutation from the places and orders of the U and D edges alone.
            // The places are counted from the other end, so low bits 0 select column 494.
            const int e = TPCubieCube::udCombsToPermSym[cube.getD4Comb() >> 9][u >> 9][494 - (u & 511)];
            // Only the class is compared. A permutation that some symmetry maps to itself can be
            // written with more than one symmetry number.
            ASSERT_EQ(e >> 4, cube.getEPermSym() >> 4);
        }
    }
}

// A move table in which two of three raw values can never reach the goal.
TEST(TPCoordCubePruningBuilder, StopsWithAnErrorWhenEntriesCannotBeReached) {
    // The single move keeps 0 in place and swaps 1 and 2, so a fill that starts at 0 never gets to
    // the other two.
    const std::array<uint16_t, 3> rawMove{0, 2, 1};
    const std::array<uint16_t, 3> rawConj{0, 1, 2};
    const std::array<uint16_t, 1> classMove{0};
    const std::array<uint16_t, 1> selfSymmetry{1};
    std::array<uint32_t, 1> table{};
    const TPCoordCube::PruningInputs inputs{
        rawMove, rawConj, classMove, selfSymmetry, nullptr, nullptr, 0, 3, 1, 1, 1, 1, 6};
    EXPECT_THROW(TPCoordCube::initRawSymPrun(table, inputs), std::runtime_error);
}

// A chain 0 - 1 - ... - 15 needs a distance of 15, which is the "not reached" marker.
TEST(TPCoordCubePruningBuilder, StopsWithAnErrorWhenDistancesOutgrowFourBits) {
    std::array<uint16_t, 32> rawMove{};
    // Two moves for each value, one down and one up, which stay put at the ends: value 5 gets
    // rawMove[10] = 4 and rawMove[11] = 6.
    for (int i = 0; i < 16; ++i) {
        rawMove[i * 2] = static_cast<uint16_t>(i == 0 ? 0 : i - 1);
        rawMove[i * 2 + 1] = static_cast<uint16_t>(i == 15 ? 15 : i + 1);
    }
    std::array<uint16_t, 16> rawConj{};
    for (int i = 0; i < 16; ++i) {
        rawConj[i] = static_cast<uint16_t>(i);
    }
    // Both moves keep the only class, so the distance depends on the raw value alone.
    const std::array<uint16_t, 2> classMove{0, 0};
    const std::array<uint16_t, 1> selfSymmetry{1};
    // Sixteen entries of four bits fill two words. Four bits leave 0 to 14 for distances once 15
    // is taken by the marker.
    std::array<uint32_t, 2> table{};
    const TPCoordCube::PruningInputs inputs{
        rawMove, rawConj, classMove, selfSymmetry, nullptr, nullptr, 0, 16, 1, 2, 2, 1, 20};
    EXPECT_THROW(TPCoordCube::initRawSymPrun(table, inputs), std::runtime_error);
}

} // namespace
