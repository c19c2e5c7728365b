/*
 * Checks the scanned cube's data, from single faces up to the facelet string. Faces hold shared
 * pointers to stickers: turning a face or flattening a cube passes on the same stickers, while
 * copying makes new ones, and clustering relies on the sharing to write its ids back into the
 * faces. The tests follow the order of a real scan: add faces, cluster the flattened stickers,
 * recolour them from the centroids, then convert ids into a string. Helper functions build faces
 * with readable colours or ready-made ids so that each step can be tested alone.
 */
#include "recognition/RecognizedCube.h"

#include "ScanLogCapture.h"
#include "recognition/ScanAssembly.h"

#include <array>
#include <gtest/gtest.h>
#include <set>

using namespace recognition;

namespace {

// A face whose sticker at (r, c) has red = r * n + c, so places can be read back.
RecognizedCubeFace numberedFace(int n) {
    // Only zeros is sized here; reds starts empty and is filled with 0, 1, 2 and so on in
    // row-major order.
    std::vector<double> reds, zeros(std::size_t(n * n), 0.0);
    for (int i = 0; i < n * n; ++i)
        reds.push_back(i);
    return RecognizedCubeFace(n, reds, zeros, zeros);
}

RecognizedCubeFace uniformFace(int n, double r, double g, double b) {
    const auto count = std::size_t(n * n);
    return RecognizedCubeFace(n, std::vector<double>(count, r), std::vector<double>(count, g),
                              std::vector<double>(count, b));
}

// Faces of cluster ids, keyed as the conversion expects, from six row-major id lists in U R F D L B order.
RecognizedFaces facesOfIds(int n, const std::array<std::vector<int>, 6>& ids) {
    // The position in this list pairs each key with its id list, so the order must stay U R F D L
    // B.
    static const char* keys[] = {"up", "right", "front", "down", "left", "back"};
    RecognizedFaces faces;
    for (int f = 0; f < 6; ++f) {
        // All stickers are equally black, so the cluster ids alone tell the faces apart.
        RecognizedCubeFace face = uniformFace(n, 0, 0, 0);
        for (int i = 0; i < n * n; ++i)
            face.getGridAtRow(i / n, i % n)->setClusterId(ids[std::size_t(f)][std::size_t(i)]);
        faces.emplace(keys[f], std::move(face));
    }
    return faces;
}

std::array<std::vector<int>, 6> solvedIds(int n, const std::array<int, 6>& colourOfFace) {
    std::array<std::vector<int>, 6> ids;
    for (int f = 0; f < 6; ++f)
        ids[std::size_t(f)].assign(std::size_t(n * n), colourOfFace[std::size_t(f)]);
    return ids;
}

std::string solvedString(int n) {
    std::string s;
    // For order 2 this gives UUUURRRRFFFFDDDDLLLLBBBB.
    for (char c : std::string("URFDLB"))
        s += std::string(std::size_t(n * n), c);
    return s;
}

} // namespace

TEST(RecognizedCubeFace, QuarterTurnsFollowTheIndexTableAndShareStickers) {
    ScanLogCapture quiet;
    for (int n : {2, 3, 4}) {
        const RecognizedCubeFace face = numberedFace(n);
        auto at = [&](int r, int c) { return face.getGridAtRow(r, c); };
        // Negative and full turns are included. In C++ -1 % 4 is -1, so the expectation adds 4 and
        // reduces again: -1 becomes 3, -2 becomes 2, and 4 becomes 0.
        for (int k : {-2, -1, 0, 1, 2, 3, 4}) {
            const RecognizedCubeFace turned = face.rotatedCCW(k);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    const GridPtr expected = ((k % 4) + 4) % 4 == 0   ? at(r, c)
                                             : ((k % 4) + 4) % 4 == 1 ? at(n - 1 - c, r)
                                             : ((k % 4) + 4) % 4 == 2 ? at(n - 1 - r, n - 1 - c)
                                                                      : at(c, n - 1 - r);
                    // Compares addresses, not colours: a turned face must hold the very same
                    // stickers, so that an id set through one is seen through the other.
                    EXPECT_EQ(turned.getGridAtRow(r, c).get(), expected.get()) << "n=" << n << " k=" << k;
                }
        }
        // k = 1 puts the old left column, bottom first, along the new top row.
        EXPECT_EQ(face.rotatedCCW(1).getGridAtRow(0, 0)->red(), (n - 1) * n);
    }
}

TEST(RecognizedCubeFace, CopiesHaveNewStickersWithoutClusters) {
    RecognizedCubeFace face = numberedFace(3);
    face.getGridAtRow(1, 2)->setClusterId(4);
    const RecognizedCubeFace copy = face.copy();
    EXPECT_NE(copy.getGridAtRow(1, 2).get(), face.getGridAtRow(1, 2).get());
    // Place (1, 2) of an order 3 face has red 1 * 3 + 2 = 5, so the colours are copied although
    // the cluster is not.
    EXPECT_EQ(copy.getGridAtRow(1, 2)->red(), 5.0);
    // -1 is the id of a sticker that belongs to no cluster, even where the original has one.
    EXPECT_EQ(copy.toIntsArray(), std::vector<int>(9, -1));
    EXPECT_EQ(face.getGridAtRow(1, 2)->copy()->clusterId(), -1);
}

TEST(RecognizedCubeFace, CosineIgnoresBrightnessAndIsZeroForBlack) {
    const RecognizedCubeFace a = uniformFace(3, 0.2, 0.4, 0.1);
    const RecognizedCubeFace brighter = uniformFace(3, 0.4, 0.8, 0.2);
    const RecognizedCubeFace black = uniformFace(3, 0, 0, 0);
    EXPECT_NEAR(a.cosineWithFace(brighter), 1.0, 1e-12);
    // A black face has length zero, and the division by it must yield 0 rather than NaN, whichever
    // side it is on.
    EXPECT_EQ(a.cosineWithFace(black), 0.0);
    EXPECT_EQ(black.cosineWithFace(a), 0.0);
    // Each sticker adds 0.02 + 0.16 + 0.02 = 0.20 to the product and 0.04 + 0.16 + 0.01 = 0.21 to
    // both squared lengths. The number of stickers cancels out, leaving 0.20 / 0.21, about 0.952.
    EXPECT_NEAR(a.cosineWithFace(uniformFace(3, 0.1, 0.4, 0.2)), (0.02 + 0.16 + 0.02) / 0.21, 1e-12);
    EXPECT_THROW(a.cosineWithFace(uniformFace(2, 1, 1, 1)), std::invalid_argument);
}

TEST(RecognizedCubeFace, BadShapesAndPlacesAreErrors) {
    const RecognizedCubeFace face = numberedFace(2);
    EXPECT_THROW(face.getGridAtRow(2, 0), std::out_of_range);
    EXPECT_THROW(face.getGridAtRow(0, -1), std::out_of_range);
    // An order 3 face needs nine values per channel and gets two; the next line gives an order 2
    // face a single row of one sticker.
    EXPECT_THROW(RecognizedCubeFace(3, {1, 2}, {1, 2}, {1, 2}), std::invalid_argument);
    EXPECT_THROW(RecognizedCubeFace(2, GridRows{{RecognizedCubeGrid::make(0, 0, 0)}}), std::invalid_argument);
}

TEST(RecognizedCube, FlattenedGridsAreTheFacesOwnStickers) {
    RecognizedCube cube(2);
    cube.addRecognizedCubeFace(numberedFace(2));
    cube.addRecognizedCubeFaceWithReds({9, 9, 9, 9}, {0, 0, 0, 0}, {0, 0, 0, 0});
    const auto all = cube.flattenedGrids();
    ASSERT_EQ(all.size(), 8u);
    // Stickers come face by face in row-major order: index 6 is 4 + 2, the third sticker of the
    // second face, which is place (1, 0).
    all[6]->setClusterId(3);
    EXPECT_EQ(cube.cubeFacesRecognized()[1].getGridAtRow(1, 0)->clusterId(), 3);
    EXPECT_EQ(all[1]->red(), 1.0);
    // A cube accepts only faces of its own order.
    EXPECT_THROW(cube.addRecognizedCubeFace(numberedFace(3)), std::invalid_argument);
}

TEST(RecognizedCube, ClusteringLabelsEveryStickerAndReturnsCentreColours) {
    ScanLogCapture quiet;
    // Six cube colours, one face each, slightly shaded per sticker.
    const std::array<std::array<double, 3>, 6> colours{{{0.9, 0.9, 0.9},
                                                        {0.9, 0.8, 0.1},
                                                        {0.8, 0.1, 0.1},
                                                        {0.9, 0.45, 0.1},
                                                        {0.1, 0.6, 0.2},
                                                        {0.1, 0.2, 0.7}}};
    for (int n : {2, 3, 4}) {
        RecognizedCube cube(n);
        for (int f = 0; f < 6; ++f) {
            std::vector<double> r, g, b;
            for (int i = 0; i < n * n; ++i) {
                // The shades run from 0.90 to 0.98 with 0.94 in the middle. The true mean depends
                // on the order, for example 0.93 for the four stickers of order 2, and the
                // tolerance of 0.03 below allows for that.
                const double shade = 0.9 + 0.02 * (i % 5);
                r.push_back(colours[f][0] * shade);
                g.push_back(colours[f][1] * shade);
                b.push_back(colours[f][2] * shade);
            }
            cube.addRecognizedCubeFaceWithReds(r, g, b);
        }
        // The ids are written into the stickers passed in. As these are the cube's own, the loop
        // below can read them back through the faces.
        const auto centroids = cube.clusterKMeansGridsWithK(6, cube.flattenedGrids(), 100, 100, true, 17);
        ASSERT_EQ(centroids.size(), 6u);
        // Which number a colour gets is not fixed, so the test asks only that each face has one id
        // and that the six ids differ. The id then serves as the index into the centroids.
        std::set<int> faceIds;
        for (int f = 0; f < 6; ++f) {
            const auto ids = cube.cubeFacesRecognized()[std::size_t(f)].toIntsArray();
            EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 1u) << "face " << f << " n=" << n;
            const int id = ids.front();
            faceIds.insert(id);
            EXPECT_EQ(centroids[std::size_t(id)]->clusterId(), id);
            EXPECT_NEAR(centroids[std::size_t(id)]->red(), colours[f][0] * 0.94, 0.03) << "face " << f;
            EXPECT_NEAR(centroids[std::size_t(id)]->blue(), colours[f][2] * 0.94, 0.03) << "face " << f;
        }
        EXPECT_EQ(faceIds.size(), 6u);
    }
}

TEST(RecognizedCube, RecolouringKeepsEveryClusterId) {
    ScanLogCapture quiet;
    RecognizedCube cube(2);
    for (int f = 0; f < 6; ++f)
        cube.addRecognizedCubeFace(uniformFace(2, 0.1 * f, 0, 0));
    std::vector<GridPtr> centroids;
    for (int c = 0; c < 6; ++c)
        centroids.push_back(RecognizedCubeGrid::make(c, c, c));
    const auto all = cube.flattenedGrids();
    // Mixes ids within a face: the first four stickers get 0, 1, 2, 3 and the next four 5, 0, 1,
    // 2.
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->setClusterId(int(i / 4 + i) % 6);

    updateGridsColorsOfRecognizedCubeFaces(cube, centroids);
    // Must be fetched again, because recolouring puts new stickers into the cube while the earlier
    // list still holds the old ones. Centroid c has red c, so the new red equals the id.
    const auto recoloured = cube.flattenedGrids();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int id = int(i / 4 + i) % 6;
        EXPECT_EQ(recoloured[i]->clusterId(), id);
        EXPECT_EQ(recoloured[i]->red(), id);
        EXPECT_NE(recoloured[i].get(), all[i].get());
    }
}

TEST(FaceletConversion, ASolvedCubeIsNamedAfterItsDownLeftBackCornerInAnyColours) {
    ScanLogCapture quiet;
    // Each row gives the ids of the U, R, F, D, L and B faces. In the second, the up face has id 5
    // and must still come out as U, since letters follow the place and not the id.
    const std::array<std::array<int, 6>, 3> schemes{
        {{0, 1, 2, 3, 4, 5}, {5, 3, 1, 0, 2, 4}, {2, 0, 4, 5, 1, 3}}};
    for (int n : {2, 3, 4})
        for (const auto& scheme : schemes)
            EXPECT_EQ(
                RecognizedCube::stringNotationFromFaceletsOfNumLayers(n, facesOfIds(n, solvedIds(n, scheme))),
                solvedString(n))
                << "n=" << n;
}

TEST(FaceletConversion, CubesThatCannotBeNamedGiveNoString) {
    ScanLogCapture log;
    // The back repeats the up face's id 0, so id 5 never occurs.
    auto ids = solvedIds(3, {0, 1, 2, 3, 4, 0});
    EXPECT_EQ(RecognizedCube::stringNotationFromFaceletsOfNumLayers(3, facesOfIds(3, ids)), std::nullopt);
    EXPECT_TRUE(log.contains("Error: colorsAllUsed != 0..5!"));

    // The reference corner D(2,0), B(2,2), L(2,0) shows the left colour twice.
    ids = solvedIds(3, {0, 1, 2, 3, 4, 5});
    // Index 8 is place (2, 2) of the back. D, B and L now show 3, 4 and 4 at that corner. All six
    // ids still occur, so it is the corner and not the count of colours that stops the conversion.
    ids[5][8] = 4;
    ids[0][0] = 5;
    EXPECT_EQ(RecognizedCube::stringNotationFromFaceletsOfNumLayers(3, facesOfIds(3, ids)), std::nullopt);

    RecognizedFaces incomplete = facesOfIds(2, solvedIds(2, {0, 1, 2, 3, 4, 5}));
    // A missing key must lead to no string, not to an exception from the lookup.
    incomplete.erase("back");
    EXPECT_EQ(RecognizedCube::stringNotationFromFaceletsOfNumLayers(2, incomplete), std::nullopt);
}
