/*
 * Draws the cube scene to an image and checks a few pixels against the colours expected there. A
 * point on a sticker or on the floor is projected into the view, and the pixel found is judged by
 * differences between its channels, since lighting shifts exact values. The scene has to be built
 * and turned before the render, and the sampling then uses the same view's projection.
 */
#include "../scene3d/GuiTestSupport.h"
#include "RenderTestSupport.h"
#include "SceneTestSupport.h"
#include "model/ZZRotationAction.h"

#include <QColor>
#include <QImage>

namespace {

// The resting tilt of the settings (20 degrees about x), so that the up face shows.
constexpr scene3d::Vec3 kRestingTilt{0.34906584f, 0, 0};

class SceneRender : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ensureGuiApplication();
    }

    QImage render(const std::string& name) { return renderAndSave(*view, name); }

    // The pixel at the projected centre of the sticker that cubie `p` shows towards `face`.
    QColor stickerPixel(const QImage& image, ZZVector3i p, ZZFaceIndex face) const {
        // The cubie's centre plus half a cubie along the face's direction, in the container's own
        // space. For {1, 1, 2} and face 0 with cubie size s that is (0, 0, s) + (0, 0, 0.5 s). The
        // order is fixed at 3, so the helper fits only scenes of that order.
        const scene3d::Vec3 local =
            toSceneVector(GameScene::_cubieNodePositionAtGridPosition(p, scene->cubieSize(), 3)) +
            toSceneVector(ZZDirectionOfFaceIndex(face)) * static_cast<float>(0.5 * scene->cubieSize());
        const scene3d::Vec3 v =
            view->projectPoint(scene->cubieNodesContainer()->worldTransform().transformPoint(local));
        // View points serve directly as pixel indices, so the image must have one pixel per view
        // unit.
        return image.pixelColor(static_cast<int>(v.x), static_cast<int>(v.y));
    }
};

bool isGreen(QColor c) {
    return c.green() > c.red() + 40 && c.green() > c.blue() + 60;
}
bool isWhite(QColor c) {
    return c.red() > 120 &&
           std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 40;
}
// The gap between red and blue separates yellow from white: (200, 190, 100) passes, (200, 200,
// 190) does not.
bool isYellow(QColor c) {
    return c.red() > 120 && c.green() > 120 && c.blue() < c.red() - 80;
}

std::string describe(QColor c) {
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " +
           std::to_string(c.blue()) + ")";
}

} // namespace

TEST_F(SceneRender, SolvedCubeShowsGreenFrontAndWhiteUpCentres) {
    makeScene(3, 400, 800, kRestingTilt);
    const QImage image = render("scene-solved-3.png");
    const QColor front = stickerPixel(image, {1, 1, 2}, 0);
    const QColor up = stickerPixel(image, {1, 2, 1}, 4);
    EXPECT_TRUE(isGreen(front)) << describe(front);
    EXPECT_TRUE(isWhite(up)) << describe(up);
}

TEST_F(SceneRender, AfterRTheFrontRightColumnShowsTheDownColour) {
    makeScene(3, 400, 800, kRestingTilt);
    for (const ZZRotationAction& a : ZZRotationAction::rotationActionsForSolutionString("R", 3, false))
        scene->rotateLayers(a.turn(), {});
    const QImage image = render("scene-after-R-3.png");
    // The left column lies outside the turned layer and serves as the control.
    for (int y = 0; y < 3; ++y) {
        const QColor right = stickerPixel(image, {2, y, 2}, 0);
        const QColor left = stickerPixel(image, {0, y, 2}, 0);
        EXPECT_TRUE(isYellow(right)) << "row " << y << " " << describe(right);
        EXPECT_TRUE(isGreen(left)) << "row " << y << " " << describe(left);
    }
}

// The floor is the wood picture lit without a highlight: brown, as the picture is (its mean is about
// (128, 83, 49)), not the pinkish grey that a white highlight over the whole floor gives.
TEST_F(SceneRender, TheFloorShowsItsWoodWithoutAHighlight) {
    makeScene(3, 400, 800, kRestingTilt);
    for (const bool physicallyBased : {true, false}) {
        scene->setUsesPhysicallyBasedLighting(physicallyBased);
        const QImage image = render(physicallyBased ? "scene-floor-pbr.png" : "scene-floor-blinn.png");
        const float floorY = scene->floorNode()->position().y;
        const float u = 1.5f * static_cast<float>(scene->cubieSize());
        // The front face stands at u, so 2 * u is a floor point half a cube's edge in front of it.
        const scene3d::Vec3 v =
            view->projectPoint(scene->cubeRootNode()->worldTransform().transformPoint({0, floorY, 2 * u}));
        const QColor floor = image.pixelColor(static_cast<int>(v.x), static_cast<int>(v.y));
        // The picture's mean gives differences of 79 and 34, well above both limits.
        EXPECT_GT(floor.red() - floor.blue(), 50) << describe(floor);
        EXPECT_GT(floor.green() - floor.blue(), 15) << describe(floor);
        EXPECT_LT(floor.red(), 140) << describe(floor);
    }
}
