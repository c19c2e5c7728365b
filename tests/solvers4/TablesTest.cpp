/*
 * Checks the 4x4 solver's precomputed tables against cubes that are really turned. Depth tables
 * are compared with fixed counts for each depth. Move tables are checked by two routes that must
 * meet: look up the coordinate after a move, or turn the cube and compute the coordinate afresh.
 * The fixture builds the tables once before the suite, while the Moves4 test at the end needs only
 * the skip lists.
 */
#include "solvers/four/Center1.h"
#include "solvers/four/Center2.h"
#include "solvers/four/Center3.h"
#include "solvers/four/Edge3.h"
#include "solvers/four/Moves.h"
#include "solvers/four/Search4.h"
#include "solvers/four/Util.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace four;

namespace {

class Tables4 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Search4::initTable(); }
};

// Counts the entries at each depth, so {0, 1, 1} gives {1, 2}. A negative entry makes the result
// {-1}, which matches no expected list and thus exposes a table with unfilled places.
template <typename T> std::vector<int> histogram(const T* table, int size) {
    std::vector<int> counts;
    for (int i = 0; i < size; ++i) {
        if (table[i] < 0)
            return {-1};
        if (static_cast<int>(counts.size()) <= table[i])
            counts.resize(table[i] + 1);
        ++counts[table[i]];
    }
    return counts;
}

// A cube in the phase-3 group: random phase-3 moves from solved.
FullCube phase3State(std::mt19937_64& random, int length) {
    std::uniform_int_distribution<int> move(0, Moves::kPhase3MoveCount - 1);
    FullCube c;
    for (int i = 0; i < length; ++i)
        c.move(Moves::move3std[move(random)]);
    return c;
}

int edgeIndex(const EdgeCube& wings) {
    Edge3 e;
    e.setEdgeCube(wings);
    return e.getsym();
}

// The centre index depends on the wings and corners too: the value that setEdgeCube returns is
// xored with the corner parity and handed to set.
int centre3(const FullCube& c) {
    Edge3 e;
    Center3 ct;
    ct.set(c.center, e.setEdgeCube(c.edge) ^ c.corner.getParity());
    return ct.getct();
}

} // namespace

// Position in a list is the depth: the first table has one entry at depth 0 and 20 at depth 8, its
// greatest. The counts also add up to the table's size.
TEST_F(Tables4, CentreTablesHaveTheirDepthDistributions) {
    EXPECT_EQ(histogram(Center1::center1Prun, Center1::kClassCount),
              (std::vector<int>{1, 1, 4, 37, 338, 2685, 8867, 3629, 20}));
    EXPECT_EQ(histogram(Center2::center2Prun, Center2::kPrunSize),
              (std::vector<int>{6, 11, 97, 840, 5651, 30868, 114112, 217442, 80295, 1128}));
    EXPECT_EQ(histogram(Center3::center3Prun, Center3::kCount),
              (std::vector<int>{1, 3, 34, 238, 1118, 3719, 6991, 8360, 6600, 2208, 128}));
}

TEST_F(Tables4, WingTableHoldsDepthsUpToNineModThree) {
    // The table keeps a depth modulo 3, with 3 for never reached. That is enough to follow a path,
    // as neighbouring depths differ by at most one: next to depth 5, residue 0 means 6 and residue
    // 1 means 4.
    int residues[4]{};
    for (int i = 0; i < Edge3::kSymIndexCount; ++i)
        ++residues[Edge3::getPruning(i)];
    // Depths 0 3 6 9, 1 4 7, 2 5 8 and never reached.
    EXPECT_EQ(residues[0], 1 + 39 + 10353 + 2292838);
    EXPECT_EQ(residues[1], 3 + 269 + 65365);
    EXPECT_EQ(residues[2], 12 + 1598 + 407719);
    EXPECT_EQ(residues[3], 28227883);
    EXPECT_EQ(Edge3::getprun(0), 0);
}

// Symmetry 0 is the identity: a symmetry times its inverse gives it, it maps each move to itself,
// and solved centres need no other.
TEST_F(Tables4, SymmetriesFormAGroupAndMapMoves) {
    for (int s = 0; s < Center1::kSymCount; ++s)
        EXPECT_EQ(Center1::sym48Product[s][Center1::sym48Inverse[s]], 0);
    for (int m = 0; m < Moves::kMoveCount; ++m)
        EXPECT_EQ(Center1::sym48MoveMap[0][m], m);
    EXPECT_EQ(Center1::getSolvedSym(CenterCube()), 0);
}

TEST_F(Tables4, CentreClassTransitionsFollowTheTurnedCube) {
    std::mt19937_64 random(4);
    for (int n = 0; n < 100; ++n) {
        CenterCube cube;
        std::shuffle(cube.ct, cube.ct + 24, random);
        for (int axis = 0; axis < 3; ++axis) {
            // The value packs a class and a symmetry: 197 = 3 * 64 + 5 is class 3 with symmetry 5.
            const int s = Center1(cube, axis).getsym();
            for (int m = 0; m < Moves::kMoveCount; ++m) {
                // The table knows only the representative of each class, so the move is first
                // translated by the cube's symmetry. The symmetry in the result is then combined
                // with that one.
                const int y = Center1::center1SymMove[s >> 6][Center1::sym48MoveMap[s & 63][m]];
                const int sym = Center1::sym48Product[s & 63][y & 63];
                CenterCube turned = cube;
                turned.move(m);
                Center1 actual(turned, axis);
                ASSERT_EQ(actual.getsym() >> 6, y >> 6);
                // Symmetry numbers aren't compared directly, because a class that is symmetric in
                // itself can be reached through several. Rotating by the predicted one must yield
                // the representative.
                actual.rotate(sym);
                ASSERT_EQ(actual.get(), Center1::center1SymToRaw[y >> 6]);
            }
        }
    }
}

TEST_F(Tables4, PhaseThreeCoordinatesFollowTheirMoveTables) {
    std::mt19937_64 random(6);
    for (int n = 0; n < 50; ++n) {
        const FullCube c = phase3State(random, 25);
        Edge3 e;
        e.setEdgeCube(c.edge);
        for (int g = 0; g < Moves::kPhase3MoveCount; ++g) {
            FullCube turned = c;
            turned.move(Moves::move3std[g]);
            EXPECT_EQ(Center3::center3Move[centre3(c)][g], centre3(turned)) << g;
            Edge3 moved;
            moved.setEdgeCube(turned.edge);
            // getmvrot works from the wings before the move and must give the coordinate that the
            // turned wings have.
            EXPECT_EQ(Edge3::getmvrot(e.edge, 8 * g, 10), moved.get(10)) << g;
        }
    }
}

TEST_F(Tables4, WingDepthsOfNeighboursDifferByAtMostOne) {
    std::mt19937_64 random(8);
    int checked = 0;
    for (int n = 0; n < 150; ++n) {
        // Lengths run from 0 to 11, so both shallow and deep states occur.
        const FullCube c = phase3State(random, n % 12);
        const int depth = Edge3::getprun(edgeIndex(c.edge));
        if (depth == Edge3::kUnreached)
            continue;
        for (int k = 0; k < Moves::kPhase3SearchMoves; ++k) {
            EdgeCube turned = c.edge;
            turned.move(Moves::move3std[k]);
            const int next = Edge3::getprun(edgeIndex(turned));
            if (next != Edge3::kUnreached) {
                EXPECT_LE(std::abs(next - depth), 1) << n << " " << k;
            }
        }
        ++checked;
    }
    // Keeps the test from passing merely because nearly every state was skipped as unreached.
    EXPECT_GT(checked, 100);
}

TEST_F(Tables4, WingRawCoordinateRoundTripsAndIsAlwaysEven) {
    std::mt19937_64 random(1);
    std::uniform_int_distribution<int> raw(0, Edge3::kRawCount - 1);
    // Both ends of the range are tried for certain, the rest at random.
    std::vector<int> values{0, Edge3::kRawCount - 1};
    for (int i = 0; i < 20000; ++i)
        values.push_back(raw(random));
    Edge3 e;
    for (const int v : values) {
        e.set(v);
        ASSERT_EQ(e.get(10), v);
        ASSERT_EQ(Util::parity(e.edge, 12), 0);
    }
    Edge3 fresh;
    EXPECT_EQ(fresh.get(10), 0);
    EXPECT_EQ(fresh.getsym(), 0);
}

// Each entry is the last move of its group, so a loop that takes it and then steps on by one
// starts the next group: entry 0 is 2 and leads to move 3. A move that stands alone, such as 18 in
// the first list, points to itself.
TEST(Moves4, MoveOrderSkipsCoverWholeAxes) {
    EXPECT_EQ(std::vector<int>(Moves::skipAxis2.begin(), Moves::skipAxis2.end()),
              (std::vector<int>{2,  2,  2,  5,  5,  5,  8,  8,  8,  11, 11, 11, 14, 14,
                                14, 17, 17, 17, 18, 21, 21, 21, 22, 23, 26, 26, 26, 27}));
    EXPECT_EQ(std::vector<int>(Moves::skipAxis3.begin(), Moves::skipAxis3.end()),
              (std::vector<int>{2, 2, 2, 3, 6, 6, 6, 9, 9, 9, 10, 13, 13, 13, 14, 15, 16, 17, 18, 19}));
}
