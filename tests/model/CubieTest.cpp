/*
 * Checks how a cubie's orientation maps its home sides to the sides they now face, and from there
 * to the colours seen. The tests build cubies directly, without a cube model, and run from the
 * identity through one known quarter turn to the full set of orientations. Bad face indices and
 * the text form come last.
 */
#include "OrientationSupport.h"
#include "model/ZZCubie.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Indexed by home side in the order front, right, back, left, up, down, with -1 where there is no
// sticker. Each colour equals its own index, so a colour read back tells which home side it came
// from.
const ZZCubie::FaceletColors kCornerColors{0, 1, -1, -1, 4, -1}; // front-right-up corner

TEST(Cubie, IdentityOrientationShowsHomeColours) {
    const ZZCubie cubie({2, 2, 2}, {}, kCornerColors, 26);
    for (ZZFaceIndex f = 0; f < 6; ++f) {
        EXPECT_EQ(cubie.currentFaceletIndexAt(f), f);
        EXPECT_EQ(cubie.currentFaceletColorAt(f), kCornerColors[f]);
        EXPECT_EQ(cubie.originalFaceletColorAt(f), kCornerColors[f]);
    }
}

TEST(Cubie, QuarterTurnAboutUpMovesFrontStickerToTheRight) {
    ZZCubie cubie({2, 2, 2}, {}, kCornerColors, 26);
    cubie.setCubieOrientation(ZZQuaternionForQuarterTurns(2, 1));
    // The two lookups run in opposite directions: the index call takes a home side and tells where
    // it faces now, the colour call takes a current side and tells what is seen there. Home side 0
    // now faces 1, so side 1 shows colour 0.
    EXPECT_EQ(cubie.currentFaceletIndexAt(0), 1);
    EXPECT_EQ(cubie.currentFaceletColorAt(1), 0);
    EXPECT_EQ(cubie.currentFaceletColorAt(0), -1); // the home back side, without sticker, now faces front
    EXPECT_EQ(cubie.originalFaceletColorAt(0), 0);
}

TEST(Cubie, EveryOrientationIsABijectionOfSidesAndKeepsTheStickerCount) {
    const std::vector<ZZQuaternion> orientations = allCubeOrientations();
    ASSERT_EQ(orientations.size(), 24u);
    const ZZCubie::FaceletColors single{0, 1, 2, 3, 4, 5};
    for (const ZZQuaternion q : orientations) {
        const ZZCubie corner({0, 0, 0}, q, kCornerColors, 0);
        const ZZCubie whole({0, 0, 0}, q, single, 0);
        int visible = 0;
        for (ZZFaceIndex f = 0; f < 6; ++f) {
            // If the inverse brings all six sides back, no two home sides can share a current
            // side. The sum then confirms that a corner still shows three stickers after any
            // rotation.
            EXPECT_EQ(corner.inverseLookupForFacelet(corner.currentFaceletIndexAt(f)), f);
            visible += corner.isCurrentFaceletVisibleAt(f) ? 1 : 0;
            EXPECT_TRUE(whole.isCurrentFaceletVisibleAt(f));
        }
        EXPECT_EQ(visible, 3) << ZZStringFromQuaternion(q);
    }
}

TEST(Cubie, FacesOutsideTheSixAreErrors) {
    const ZZCubie cubie({0, 0, 0}, {}, kCornerColors, 0);
    // std::invalid_argument derives from std::logic_error, so the first three checks accept either
    // type, while the last insists on the narrower one.
    EXPECT_THROW(cubie.inverseLookupForFacelet(6), std::logic_error);
    EXPECT_THROW(cubie.currentFaceletColorAt(-1), std::logic_error);
    EXPECT_THROW(cubie.isCurrentFaceletVisibleAt(6), std::logic_error);
    EXPECT_THROW(cubie.originalFaceletColorAt(6), std::invalid_argument);
}

TEST(Cubie, DescriptionNamesIdPositionAndOrientation) {
    EXPECT_EQ(ZZCubie({1, 2, 0}, {}, kCornerColors, 7).description(),
              "Cube[#7] pos=[1, 2, 0] orient=Q[xyz=(0.000, 0.000, 0.000), w=1.000]");
}

} // namespace
