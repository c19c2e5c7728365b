/*
 * Holds the 4x4 piece model, FullCube, against the independent sticker model. Both get the same
 * start and the same moves, and their facelet strings must agree. Further tests cover the
 * reduction to a 3x3, the round trip through facelets and the refusal of impossible cubes. The
 * suite fixture builds the solver's tables once, before its first test.
 */
#include "CubeStates.h"
#include "ModelCheck.h"
#include "solvers/four/FullCube.h"
#include "solvers/four/Moves.h"
#include "solvers/four/Search4.h"

#include <gtest/gtest.h>
#include <random>

using namespace four;

namespace {

using solvercheck::faceletLetters;
using solvercheck::modelShowing;
using solvercheck::turned;

class Pieces4 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Search4::initTable(); }
};

} // namespace

// Each move starts again from the same random cube, so a wrong move is reported under its own name
// and can't spoil the ones after it.
TEST_F(Pieces4, EveryMoveTurnsTheStickersAsTheCubeModelDoes) {
    std::mt19937_64 random(7);
    const FullCube start = FullCube::initRandomCube(random);
    const ZZCubeModel model = modelShowing(4, faceletLetters(start));
    // Stops the test here if the two models differ before any move, since the comparisons below
    // would then mean nothing.
    ASSERT_EQ(model.convertCubeToFaceletsString(), faceletLetters(start));
    for (int m = 0; m < Moves::kMoveCount; ++m) {
        SCOPED_TRACE(Moves::move2str[m]);
        FullCube pieces = start;
        pieces.move(m);
        EXPECT_EQ(faceletLetters(pieces), turned(model, Moves::move2str[m]).convertCubeToFaceletsString());
    }
}

TEST_F(Pieces4, SolvedCubeIsLegalPairedAndReducesToASolved3x3) {
    const FullCube solved;
    EXPECT_EQ(solved.verify(), 0);
    EXPECT_TRUE(solved.checkEdge());
    EXPECT_EQ(solved.to333Facelet(), "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB");
}

TEST_F(Pieces4, FaceTurnsReduceToThe3x3OfTheSameTurns) {
    FullCube c;
    // Move numbers are 3 * axis + power with axes U R F D L B: 7 = 3 * 2 + 1 is F2 and 14 = 3 * 4
    // + 2 is L'.
    for (const int m : {0, 3, 7, 11, 14, 15, 5})
        c.move(m);
    const ZZCubeModel model3 = turned(ZZCubeModel(3), "U R F2 D' L' B R'");
    EXPECT_EQ(c.to333Facelet(), model3.convertCubeToFaceletsString());
}

// After Uw each side face has two centres of its own colour and two of its neighbour's, so no
// single colour can stand for the face.
TEST_F(Pieces4, CentresThatDisagreeGiveNo3x3) {
    FullCube c;
    c.move(18); // Uw
    EXPECT_EQ(c.to333Facelet(), std::nullopt);
}

TEST_F(Pieces4, WideTurnThenItsInverseRestoresAndOppositeWideTurnsRotateTheCube) {
    FullCube c;
    c.move(18);
    c.move(20);
    EXPECT_EQ(faceletLetters(c), faceletLetters(FullCube()));
    // Dw' turns the lower half the same way in space as Uw turns the upper half, so together they
    // rotate the whole cube and it stays solved.
    c.move(18); // Uw
    c.move(29); // Dw'
    EXPECT_TRUE(modelShowing(4, faceletLetters(c)).testIfGameWin());
    EXPECT_EQ(c.center.ct[8], 1); // the R centres came to F
}

TEST_F(Pieces4, RandomCubesRoundTripThroughFacelets) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 200; ++i) {
        const FullCube c = FullCube::initRandomCube(random);
        const FullCube back(c.toFacelet());
        EXPECT_EQ(back.verify(), 0);
        EXPECT_EQ(back.toFacelet(), c.toFacelet());
    }
}

// A corner sticker exchanged with any other sticker of another colour gives a cube that cannot exist,
// even where each corner still reads as a real piece (a U and a D sticker exchanged between corners).
TEST_F(Pieces4, EverySwapOfACornerStickerIsRejected) {
    const std::string solved = faceletLetters(FullCube());
    // True for row 0 or 3 together with column 0 or 3: 15 is row 3, column 3, but 13 is row 3,
    // column 1.
    auto isCorner = [](int i) { return i % 16 / 4 % 3 == 0 && i % 4 % 3 == 0; };
    Search4 search;
    int rejected = 0, tried = 0;
    for (int i = 0; i < kFacelets4; ++i)
        for (int j = i + 1; j < kFacelets4; ++j) {
            if (solved[i] == solved[j] || !(isCorner(i) || isCorner(j)))
                continue;
            std::string s = solved;
            std::swap(s[i], s[j]);
            ++tried;
            rejected += search.verify(s) != 0;
        }
    EXPECT_EQ(rejected, tried);
    EXPECT_EQ(search.verify([&] {
        std::string s = solved;
        std::swap(s[15], s[51]);
        return s;
    }()),
              -4);
}
