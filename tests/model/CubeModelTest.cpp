/*
 * Checks the cube model through what callers can observe: the listed cubies with their positions
 * and orientations, the win test and the facelet string. Tests build a solved model, turn its
 * layers directly or through a move list, and compare the outcome with a fixed string, a second
 * model or the home places worked out from cubie ids. facesOf and gridsOf go the other way and cut
 * a facelet string into faces from which a model can be built. Models are local to their test and
 * random turns use fixed seeds, so no test depends on another having run.
 */
#include "ModelSupport.h"
#include "OrientationSupport.h"
#include "model/ZZCubeModel.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <stdexcept>

namespace {

// Inverts the id formula x + n*z + n*n*y, where y is the most significant digit and z the middle
// one. With n=3, id 7 gives x = 7 % 3 = 1, y = 7 / 9 = 0 and z = 7 / 3 % 3 = 2. It needs ids
// numbered from 0 in that formula, which SolvedCubesOfEveryOrder checks.
ZZVector3i homeOf(const ZZCubie& cubie, int n) {
    const auto id = static_cast<int>(cubie.cubieId());
    return {id % n, id / (n * n), id / n % n};
}

// Pairs cubies by list index and doesn't compare ids, so both models must have the same order and
// list their cubies in the same sequence. Orientations go through sameRotation because equal turns
// may leave different floats.
bool sameCubies(const ZZCubeModel& a, const ZZCubeModel& b) {
    for (size_t i = 0; i < a.allCubies().size(); ++i) {
        const ZZCubie& p = a.allCubies()[i];
        const ZZCubie& q = b.allCubies()[i];
        if (p.gridPosition() != q.gridPosition() ||
            !sameRotation(p.cubieOrientation(), q.cubieOrientation())) {
            return false;
        }
    }
    return true;
}

// Every letter of a facelet string as the colour number whose solved face it names.
ZZCubieFaces facesOf(const std::string& facelets, int n) {
    // Two different orders meet here: the string stores its faces as U, R, F, D, L, B, while
    // colour numbers follow the face indices F=0, R=1, B=2, L=3, U=4, D=5. Changing either
    // constant alone would silently recolour the faces.
    static constexpr std::string_view kOrderOfFaces[] = {"up", "right", "front", "down", "left", "back"};
    static constexpr std::string_view kLetters = "FRBLUD";
    ZZCubieFaces faces;
    const auto area = static_cast<size_t>(n * n);
    for (size_t f = 0; f < 6; ++f) {
        auto& cells = faces[std::string(kOrderOfFaces[f])];
        for (size_t k = 0; k < area; ++k) {
            // Face f starts at f * area. For n=3, index 9 is the first cell of "right", and on a
            // solved cube its letter R becomes colour 1. The string must hold 6 * n * n letters;
            // one outside kLetters would come out as -1.
            cells.push_back(static_cast<int64_t>(kLetters.find(facelets[f * area + k])));
        }
    }
    return faces;
}

// Cuts each flat face row by row, so cell k lands at row k / n, column k % n. For n=3, cells 3 to
// 5 form row 1. A face must hold at least n * n cells, or the iterators would run past its end.
ZZRecognizedCubeFaces gridsOf(const ZZCubieFaces& faces, int n) {
    ZZRecognizedCubeFaces grids;
    for (const auto& [key, cells] : faces) {
        auto& grid = grids[key];
        for (int row = 0; row < n; ++row) {
            grid.emplace_back(cells.begin() + row * n, cells.begin() + (row + 1) * n);
        }
    }
    return grids;
}

TEST(CubeModel, SolvedCubesOfEveryOrder) {
    // Just the outer shell is listed, so from order 2 on the count is n^3 - (n-2)^3: for n=4 that
    // is 64 - 8 = 56. Order 1 is the single cubie.
    const size_t counts[] = {1, 8, 26, 56, 98, 152, 218};
    for (int n = 1; n <= 7; ++n) {
        const ZZCubeModel model(n);
        ASSERT_EQ(model.allCubies().size(), counts[n - 1]) << "N=" << n;
        std::set<uint64_t> ids;
        // Starts below the smallest grid position so that the first cubie passes the ordering
        // check too.
        ZZVector3i previous{-1, -1, -1};
        for (const ZZCubie& cubie : model.allCubies()) {
            const ZZVector3i p = cubie.gridPosition();
            EXPECT_EQ(cubie.cubieId(), uint64_t(p.x + n * p.z + n * n * p.y));
            ids.insert(cubie.cubieId());
            // Listed with x outermost, then y, then z.
            EXPECT_LT(std::tie(previous.x, previous.y, previous.z), std::tie(p.x, p.y, p.z));
            previous = p;
        }
        EXPECT_EQ(ids.size(), counts[n - 1]);
        EXPECT_TRUE(model.testIfGameWin());
        std::string expected;
        for (const char letter : std::string("URFDLB")) {
            expected += std::string(static_cast<size_t>(n * n), letter);
        }
        EXPECT_EQ(model.convertCubeToFaceletsString(), expected);
    }
}

TEST(CubeModel, OrderBelowOneIsRefused) {
    // Zero is the first refused value and -3 stands for the negatives; the message must quote the
    // value that was passed.
    for (const int n : {0, -3}) {
        try {
            ZZCubeModel model(n);
            FAIL() << "N=" << n << " built";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Error: parameter numLayers must be 1 or more, numLayers=" + std::to_string(n) + ".");
        }
    }
}

TEST(CubeModel, MovesWriteTheKnownFaceletStrings) {
    // The strings are written out by hand instead of being derived from the model, so a mistake in
    // turn direction or in the reading order of a face can't cancel itself out. After R, for
    // example, the right column of the upper face shows front stickers, hence the leading UUF;
    // after R' it shows back stickers, UUB. Rw on four layers shifts two columns, and a cube of
    // one layer writes one letter per face.
    struct Case {
        int numLayers;
        const char* moves;
        const char* facelets;
    };
    const Case cases[] = {
        {3, "R", "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB"},
        {3, "U", "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB"},
        {3, "F", "UUUUUULLLURRURRURRFFFFFFFFFRRRDDDDDDLLDLLDLLDBBBBBBBBB"},
        {3, "R'", "UUBUUBUUBRRRRRRRRRFFUFFUFFUDDFDDFDDFLLLLLLLLLDBBDBBDBB"},
        {3, "U'", "UUUUUUUUUFFFRRRRRRLLLFFFFFFDDDDDDDDDBBBLLLLLLRRRBBBBBB"},
        {3, "F'", "UUUUUURRRDRRDRRDRRFFFFFFFFFLLLDDDDDDLLULLULLUBBBBBBBBB"},
        {4, "Rw",
         "UUFFUUFFUUFFUUFFRRRRRRRRRRRRRRRRFFDDFFDDFFDDFFDDDDBBDDBBDDBBDDBBLLLLLLLLLLLLLLLLUUBBUUBBUUBBUUBB"},
        {1, "", "URFDLB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(faceletsAfter(c.numLayers, c.moves), c.facelets)
            << c.numLayers << " layers, moves " << c.moves;
    }
}

TEST(CubeModel, SolvedInAnyWholeCubeOrientation) {
    ZZCubeModel model(3);
    // Turns all three layers one quarter about +Y, which carries the front colour to the right
    // side. The cube stays solved, yet the string changes, because its letters name colours and
    // not the sides they now face: the second block reads F where it used to read R.
    model.rotateCubeLayers({0, 1, 2}, 2, 1);
    EXPECT_TRUE(model.testIfGameWin());
    EXPECT_EQ(model.convertCubeToFaceletsString(), "UUUUUUUUUFFFFFFFFFLLLLLLLLLDDDDDDDDDBBBBBBBBBRRRRRRRRR");
    // A single turned layer must break the win. Turning it back first matters, since the
    // whole-cube turns that follow are expected to end in a solved cube.
    model.rotateCubeLayers({0}, 0, 1);
    EXPECT_FALSE(model.testIfGameWin());
    model.rotateCubeLayers({0}, 0, -1);
    model.rotateCubeLayers({0, 1, 2}, 4, 1);
    model.rotateCubeLayers({0, 1, 2}, 1, 1);
    EXPECT_TRUE(model.testIfGameWin());

    ZZCubeModel single(1);
    // With one cubie, a layer turn is a whole-cube turn, so no sequence can unsolve it.
    applyMoves(single, "R U' F2 L");
    EXPECT_TRUE(single.testIfGameWin());
}

TEST(CubeModel, OrdersOfMoveSequences) {
    // Counts how many repetitions bring the cube back to solved. The sequence is applied before
    // the first test because a fresh model already counts as won. The cap of 1000 ends the loop if
    // a broken turn never gets back; the returned 1000 then fails the comparison.
    const auto order = [](std::string_view sequence) {
        ZZCubeModel model(3);
        int k = 0;
        do {
            applyMoves(model, sequence);
            ++k;
        } while (!model.testIfGameWin() && k < 1000);
        return k;
    };
    EXPECT_EQ(order("R U"), 105);
    EXPECT_EQ(order("R U R' U'"), 6);
}

TEST(CubeModel, RandomTurnsUndoneInReverseBringEveryCubieHome) {
    for (int n = 2; n <= 7; ++n) {
        ZZCubeModel model(n);
        // Seeding with the order makes a failure repeatable while giving the orders different
        // sequences.
        std::mt19937 random{static_cast<unsigned>(n)};
        std::uniform_int_distribution<int> axisOf(0, 5), layerOf(0, n - 1), turnsOf(-2, 2);
        struct Turn {
            std::set<int> layers;
            ZZAxisIndex axis;
            int n;
        };
        std::vector<Turn> turns;
        for (int i = 0; i < 200; ++i) {
            // The braces evaluate the draws from left to right, so the sequence doesn't depend on
            // argument order. Two equal layer draws collapse into one in the set, and a count of 0
            // is a turn that must change nothing.
            turns.push_back({{layerOf(random), layerOf(random)}, axisOf(random), turnsOf(random)});
            model.rotateCubeLayers(turns.back().layers, turns.back().axis, turns.back().n);
        }
        EXPECT_FALSE(model.testIfGameWin()) << "N=" << n;
        // Turns about different axes don't commute, so the undo has to start from the last one.
        // Negating the count alone is enough, because layers are numbered the same way for both
        // directions.
        for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
            model.rotateCubeLayers(turn->layers, turn->axis, -turn->n);
        }
        // The win test accepts a solved cube in any orientation, so it is weaker than this loop,
        // which wants each cubie at the position its id names and unrotated.
        for (const ZZCubie& cubie : model.allCubies()) {
            EXPECT_EQ(cubie.gridPosition(), homeOf(cubie, n)) << "N=" << n << " " << cubie.description();
            EXPECT_TRUE(sameRotation(cubie.cubieOrientation(), ZZQuaternion{})) << cubie.description();
        }
        EXPECT_TRUE(model.testIfGameWin());
    }
}

// Layer numbers must be counted along the positive direction for both axes of a pair. If they were
// counted from the other end for a negative axis, turning a single layer would move the opposite
// one; here both outer layers turn together, which compares directions and not numbering.
TEST(CubeModel, OppositeAxisTurnsTheOtherWayAreTheSameTurn) {
    for (int n = 2; n <= 5; ++n) {
        for (ZZAxisIndex axis = 0; axis < 6; ++axis) {
            ZZCubeModel a(n), b(n);
            a.rotateCubeLayers({0, n - 1}, axis, 1);
            b.rotateCubeLayers({0, n - 1}, ZZOppositeAxisIndex(axis), -1);
            EXPECT_TRUE(sameCubies(a, b)) << "N=" << n << " axis " << axis;
        }
    }
}

TEST(CubeModel, FourQuarterTurnsRestoreEveryCubie) {
    ZZCubeModel model(4);
    for (int i = 0; i < 4; ++i) {
        model.rotateCubeLayers({3}, 0, 1);
    }
    for (const ZZCubie& cubie : model.allCubies()) {
        EXPECT_EQ(cubie.gridPosition(), homeOf(cubie, 4));
        EXPECT_TRUE(sameRotation(cubie.cubieOrientation(), ZZQuaternion{}));
        const ZZQuaternion q = cubie.cubieOrientation();
        // A full turn can end at w = -1 instead of 1, and both are the same rotation, hence the
        // absolute value. The small margin allows for rounding, while still catching a quaternion
        // whose length drifts as turns pile up.
        EXPECT_GT(std::fabs(q.w), 1 - 1e-5);
    }
    EXPECT_EQ(model.convertCubeToFaceletsString(), ZZCubeModel(4).convertCubeToFaceletsString());
}

// Goes from string to faces to model and back to string, for flat faces and for row grids.
// Starting from a scrambled cube exposes swapped faces or a transposed row and column, which a
// solved cube with its uniform faces would hide.
TEST(CubeModel, BuiltFromFacesWritesTheSameFaceletString) {
    for (int n = 1; n <= 7; ++n) {
        const std::string facelets = faceletsAfter(n, randomMoves(n, 40, unsigned(n)));
        const ZZCubieFaces faces = facesOf(facelets, n);
        EXPECT_EQ(ZZCubeModel(n, faces).convertCubeToFaceletsString(), facelets) << "N=" << n;
        EXPECT_EQ(ZZCubeModel(n, gridsOf(faces, n)).convertCubeToFaceletsString(), facelets) << "N=" << n;
    }
}

TEST(CubeModel, BadFacesAreRefusedWithTheReason) {
    const int n = 3;
    const ZZCubieFaces solved = facesOf(ZZCubeModel(n).convertCubeToFaceletsString(), n);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. They edit
        // the faces in place, so the loop hands each one a fresh copy of the solved grids.
        void (*spoil)(ZZRecognizedCubeFaces&);
        const char* message;
    };
    const Case cases[] = {
        {"missing face", [](ZZRecognizedCubeFaces& f) { f.erase("up"); },
         "Error: parameter recognizedCubeFaces misses the face \"up\"."},
        {"unknown key", [](ZZRecognizedCubeFaces& f) { f["Front"] = f["front"]; },
         "Error: parameter recognizedCubeFaces has an unknown face key \"Front\"."},
        {"short face", [](ZZRecognizedCubeFaces& f) { f["left"].pop_back(); },
         "Error: parameter recognizedCubeFaces face \"left\" has 2 rows, numLayers=3."},
        {"short row", [](ZZRecognizedCubeFaces& f) { f["down"][1].pop_back(); },
         "Error: parameter recognizedCubeFaces face \"down\" row 1 has 2 columns, numLayers=3."},
        {"cluster 6", [](ZZRecognizedCubeFaces& f) { f["back"][2][0] = 6; },
         "Error: parameter recognizedCubeFaces face \"back\" has colour 6 at row 2 column 0, must in 0..5."},
        {"unclustered", [](ZZRecognizedCubeFaces& f) { f["right"][0][1] = -1; },
         "Error: parameter recognizedCubeFaces face \"right\" has colour -1 at row 0 column 1, must in "
         "0..5."},
    };
    for (const Case& c : cases) {
        ZZRecognizedCubeFaces faces = gridsOf(solved, n);
        c.spoil(faces);
        try {
            ZZCubeModel model(n, faces);
            // ADD_FAILURE lets the remaining cases run, and c.name tells which one was wrongly
            // accepted.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
    // The flat form has no rows to blame, so a face of 8 cells instead of 9 is checked for the
    // exception type alone.
    ZZCubieFaces shortArray = solved;
    shortArray["front"].pop_back();
    EXPECT_THROW(ZZCubeModel(n, shortArray), std::invalid_argument);
    EXPECT_THROW(ZZCubeModel(0, solved), std::invalid_argument);
}

TEST(CubeModel, PositionQueries) {
    const ZZCubeModel model(3);
    // {1, 1, 1} lies within the range but is the hidden core of an order 3 cube, where no cubie is
    // listed; it gives the same error as a coordinate past either end.
    for (const ZZVector3i p : {ZZVector3i{1, 1, 1}, ZZVector3i{3, 0, 0}, ZZVector3i{0, -1, 0}}) {
        try {
            model.cubieAtPosition(p);
            ADD_FAILURE() << ZZStringFromVector3i(p) << " found";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Error: parameter x, y, z must in 0..numLayers.");
        }
    }
    EXPECT_EQ(model.cubieAtPosition({2, 1, 0}).gridPosition(), (ZZVector3i{2, 1, 0}));

    // On order 3 a face centre has 1 in both coordinates that run along the face. {1, 2, 2} does
    // lie on the front, but on its upper edge. Even orders have no middle coordinate, so nothing
    // there may count as a centre.
    EXPECT_TRUE(model.isFaceIndexCentered(0, {1, 1, 2}));
    EXPECT_TRUE(model.isFaceIndexCentered(1, {2, 1, 1}));
    EXPECT_TRUE(model.isFaceIndexCentered(4, {1, 2, 1}));
    EXPECT_FALSE(model.isFaceIndexCentered(0, {1, 2, 2}));
    const ZZCubeModel even(4);
    for (const ZZCubie& cubie : even.allCubies()) {
        for (ZZFaceIndex f = 0; f < 6; ++f) {
            EXPECT_FALSE(even.isFaceIndexCentered(f, cubie.gridPosition()));
        }
    }

    // An outer layer has 9 cubies, while the middle one has 8 because the core isn't listed. Axis
    // 6 is out of range and yields an empty result instead of an exception.
    EXPECT_EQ(model.cubiesAffectedByRotationWithAxis(1, {0}).size(), 9u);
    EXPECT_EQ(model.cubiesAffectedByRotationWithAxis(2, {1}).size(), 8u);
    EXPECT_EQ(model.cubiesAffectedByRotationWithAxis(5, {0, 1, 2}).size(), 26u);
    EXPECT_TRUE(model.cubiesAffectedByRotationWithAxis(6, {0}).empty());
    // Axis 3 points down, yet the layer is the plain y coordinate 2, not one counted from the far
    // side.
    EXPECT_EQ(model.rotationLayerWithAxis(3, {0, 2, 1}), 2);
    EXPECT_EQ(model.rotatedFaceIndexOf(0, 2, 1), 1);
}

} // namespace
