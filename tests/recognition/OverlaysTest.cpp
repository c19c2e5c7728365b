/*
 * Drives the scan screen's drawn overlays on a test clock and checks their geometry, colours and
 * animation ends with numbers worked out by hand. Tests that animate build a UiHarness first, then
 * set a layer's frame, start an animation and call advance to move time on. What is shown at that
 * moment (the presented frame or transform) is compared apart from what the layer keeps, since the
 * two differ during and sometimes after an animation. The cube tests share a fixture with an order
 * 3 cube in a 100 by 100 frame.
 */
#include "platform/ui/UiHarness.h"
#include "recognition/Cube3DLayer.h"
#include "recognition/IdentificationFrameLayer.h"
#include "recognition/RecognizedFacesLayer.h"
#include "recognition/ScanningLineLayer.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using recognition::Cube3DLayer;

// Transforms equal to rounding: QMatrix4x4's own fuzzy comparison fails on entries near 0.
::testing::AssertionResult same(const recognition::Transform3D& a, const recognition::Transform3D& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The tolerance is absolute, so an entry of 1e-7 where 0 is expected still passes.
            if (std::abs(a.matrix()(r, c) - b.matrix()(r, c)) > 1e-5) {
                return ::testing::AssertionFailure() << "entry (" << r << ", " << c << ") differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}
using recognition::Transform3D;

constexpr double pi = std::numbers::pi;

TEST(IdentificationFrame, TheBracketsSitOutsideTheFrameWithArmsOfAFifthOfItsSide) {
    ui::UiHarness harness;
    auto frame = recognition::IdentificationFrameLayer::make();
    frame->setLineWidth(5);
    frame->setIdentificationFrame({100, 100, 50, 50});
    const QRectF drawn = frame->currentIdentificationFrame();
    // Each side moves out by 3.5 at line width 5: 100 - 3.5 = 96.5, and 50 + 2 * 3.5 = 57.
    EXPECT_DOUBLE_EQ(drawn.x(), 96.5);
    EXPECT_DOUBLE_EQ(drawn.y(), 96.5);
    EXPECT_DOUBLE_EQ(drawn.width(), 57);
    EXPECT_DOUBLE_EQ(drawn.height(), 57);
    // The lower right bracket has its origin on the drawn corner, 96.5 + 57 = 153.5. Its path is
    // relative to that origin, so the arms reach into negative coordinates by 57 / 5 = 11.4.
    EXPECT_EQ(frame->lrLayer().frame().topLeft(), QPointF(153.5, 153.5));
    const QRectF arms = frame->lrLayer().path().boundingRect();
    EXPECT_NEAR(arms.left(), -11.4, 1e-9);
    EXPECT_NEAR(arms.top(), -11.4, 1e-9);
    EXPECT_EQ(arms.bottomRight(), QPointF(0, 0));

    bool flown = false;
    frame->animateFlyInFromFrame({0, 0, 400, 400}, 0.2, [&] { flown = true; });
    // No time has passed yet: the bracket must show at the start of the flight at once, not at its
    // final place for a moment.
    EXPECT_EQ(frame->ulLayer().presentedFrame().topLeft(), QPointF(0, 0)) << "from the big frame's corner";
    harness.advance(0.2);
    EXPECT_TRUE(flown);
    EXPECT_EQ(frame->ulLayer().presentedFrame().topLeft(), QPointF(96.5, 96.5));
}

TEST(ScannedFacesStrip, SixSquareSlotsSpreadEvenlyAcrossTheStrip) {
    ui::UiHarness harness;
    recognition::RecognizedFacesLayer strip(3);
    strip.setFrame({0, 0, 600, 100});
    const QRectF first = strip.getFrameForFaceIndex(0);
    const QRectF last = strip.getFrameForFaceIndex(5);
    // The slots repeat every 80 + 120/7: six widths of 80 leave 600 - 480 = 120, shared by seven
    // gaps of about 17.14. The last slot starts at 5 * 97.14 + 17.14 = 502.86.
    EXPECT_NEAR(first.x(), 120.0 / 7, 1e-9);
    EXPECT_NEAR(first.y(), 4, 1e-9);
    EXPECT_NEAR(first.width(), 72, 1e-9);
    EXPECT_NEAR(first.height(), 72, 1e-9);
    EXPECT_NEAR(last.x(), 5 * (80 + 120.0 / 7) + 120.0 / 7, 1e-9);
    EXPECT_NEAR(last.x(), 502.86, 0.01);

    // Indexes 4 and 5 are the top and bottom faces, the same numbering the scan turns below rely
    // on.
    EXPECT_EQ(strip.faceLabelLayer(4).string(), "top");
    EXPECT_EQ(strip.faceLabelLayer(5).string(), "bottom");
}

TEST(ScannedFacesStrip, TheMarkOnTheCurrentFaceMarchesAndGoesAway) {
    ui::UiHarness harness;
    recognition::RecognizedFacesLayer strip(2);
    strip.setFrame({0, 0, 600, 100});
    strip.setCurrentFace(2);
    EXPECT_FALSE(strip.currentFaceIndicatorLayer().isHidden());
    EXPECT_EQ(strip.currentFaceIndicatorLayer().frame(), strip.getFrameForFaceIndex(2));
    EXPECT_NE(strip.currentFaceIndicatorLayer().animationForKey("ANIMATION_LINE_DASH_PHASE"), nullptr);
    // -1 stands for no current face: the mark is hidden and its dash animation is removed too,
    // rather than left running unseen.
    strip.setCurrentFace(-1);
    EXPECT_TRUE(strip.currentFaceIndicatorLayer().isHidden());
    EXPECT_EQ(strip.currentFaceIndicatorLayer().animationForKey("ANIMATION_LINE_DASH_PHASE"), nullptr);
}

class SmallCube : public ::testing::Test {
protected:
    SmallCube() { cube->setFrame({0, 0, 100, 100}); }
    // Declared before the cube, so the harness is built first and destroyed last.
    ui::UiHarness harness;
    std::shared_ptr<Cube3DLayer> cube{std::make_shared<Cube3DLayer>(3)};
};

TEST_F(SmallCube, AHalfTurnRunsAsTwoQuarterTurnsSharingTheDuration) {
    // A counter rather than a flag, because a completion passed on to both quarter turns would run
    // twice.
    int completions = 0;
    cube->applyRotationWithAngle(-pi, 1, 0, 0, 1.2, true, [&] { ++completions; });
    harness.advance(0.6);
    EXPECT_EQ(completions, 0);
    // After the first step the cube lies a quarter turn on, about to take the second.
    EXPECT_TRUE(same(cube->presentedTransform3D(),
                     Transform3D::rotation(-pi / 2, 1, 0, 0).then(cube->perspectiveTransform())));
    harness.advance(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(same(cube->currentTransform(), Transform3D::rotation(-pi, 1, 0, 0))) << "kept";
}

TEST_F(SmallCube, LessThanHalfAQuarterTurnDoesNothingAndNeverCallsTheCompletion) {
    bool called = false;
    // 0.1 is well under an eighth of a turn (pi / 4, about 0.785), so it comes to no quarter turns
    // at all. Advancing by twice the duration would reveal a late completion or a leftover
    // animation.
    cube->applyRotationWithAngle(0.1, 0, 1, 0, 0.5, true, [&] { called = true; });
    harness.advance(1.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(cube->hasAnimations());
}

TEST_F(SmallCube, RemovingTheAnimationsMidTurnKeepsTheOrientationAndDropsTheCompletion) {
    bool called = false;
    cube->applyRotationWithAngle(pi / 2, 0, 1, 0, 0.6, true, [&] { called = true; });
    harness.advance(0.3);
    cube->removeAllAnimations();
    // Runs well past the 0.6 the turn would have taken, so a completion that was only delayed
    // would be noticed.
    harness.advance(1.0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(same(cube->currentTransform(), Transform3D::identity()));
}

TEST_F(SmallCube, AnUnkeptTurnShowsUntilTheNextAndTheKeptOrientationStays) {
    // With false the turn is display only. After its 0.6 has run out the presented transform still
    // holds the turned pose while the kept one is the identity, and it takes removeAllAnimations
    // to bring the two together again.
    cube->applyRotationWithAngle(-pi / 2, 0, 1, 0, 0.6, false, {});
    harness.advance(1.0);
    EXPECT_TRUE(same(cube->currentTransform(), Transform3D::identity()));
    EXPECT_TRUE(same(cube->presentedTransform3D(),
                     Transform3D::rotation(-pi / 2, 0, 1, 0).then(cube->perspectiveTransform())));
    cube->removeAllAnimations();
    EXPECT_TRUE(same(cube->presentedTransform3D(), cube->perspectiveTransform()));
}

// The turns the hints ask for move the faces as the player's cube moves, each kept after the one before:
// three turns left bring the right face, the back and the left face to the front in turn, a turn down the
// top face and two turns up the bottom face.
TEST_F(SmallCube, TheScanTurnsBringEachNextFaceToTheFront) {
    struct Turn {
        double angle, x, y, z;
        int faceToFront;
    };
    Transform3D kept;
    for (const Turn& t : {Turn{-pi / 2, 0, 1, 0, 1}, Turn{-pi / 2, 0, 1, 0, 2}, Turn{-pi / 2, 0, 1, 0, 3},
                          Turn{-pi / 2, 1, 0, 0, 4}, Turn{-pi, -1, 0, 0, 5}}) {
        // The new turn is applied after the ones already kept, so its axis is fixed to the viewer
        // and does not move with the cube.
        kept = kept.then(Transform3D::rotation(t.angle, t.x, t.y, t.z));
        const Transform3D placed = cube->faceTransform(t.faceToFront).then(kept);
        // Half the side of 100 puts a front face at depth 50; the opposite face would lie at -50.
        EXPECT_NEAR(placed.centreDepth(), 50, 1e-4) << "face " << t.faceToFront;
        EXPECT_TRUE(placed.facesViewer(100, 100)) << "face " << t.faceToFront;
    }
}

// A drawing of the small cube: the front face with its stickers, row 0 at the top and column 0 on the
// left as scanned, the body black between them.
TEST_F(SmallCube, TheFrontFaceIsDrawnAsScannedWithoutMirroring) {
    // Without perspective the stickers fall on plain thirds of the picture, with centres near
    // 16.7, 50 and 83.3. The pixels read below are therefore places (0, 0), (0, 2) and (2, 1); a
    // mirrored drawing would swap the red and the green.
    cube->setPerspectiveTransform(Transform3D::identity());
    std::vector<foundation::Color> colours(9, {0, 0, 1, 1});
    colours[0] = {1, 0, 0, 1};
    colours[2] = {0, 1, 0, 1};
    cube->setColorsOfFaceIndex(0, colours);
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    cube->render(painter);
    painter.end();
    EXPECT_EQ(picture.pixelColor(16, 16), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(83, 16), QColor(0, 255, 0));
    EXPECT_EQ(picture.pixelColor(50, 83), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(0, 50), QColor(0, 0, 0)) << "the body between the stickers";
    // An unset face shows the unset colour, white 0.95.
    cube->resetColorsOfFace(0);
    QImage unset(100, 100, QImage::Format_ARGB32);
    QPainter again(&unset);
    cube->render(again);
    again.end();
    // 0.95 * 255 = 242.25, which becomes 242.
    EXPECT_EQ(unset.pixelColor(50, 50), QColor(242, 242, 242));
}

TEST(ScanningLine, SweepsDownAndBackOnceThenLeaves) {
    ui::UiHarness harness;
    auto parent = ui::Layer::make();
    auto line = recognition::ScanningLineLayer::make();
    parent->addSublayer(line);
    line->setAnimationDuration(1.0);
    line->setFrame({10, 20, 100, 200});
    harness.advance(0.5);
    // The frame starts at y = 20 and is 200 high, so the bottom is 220. The later value of 120 is
    // midway between the two on the way back.
    EXPECT_NEAR(line->presentedFrame().y(), 220, 1e-9) << "at the bottom half way";
    harness.advance(0.3);
    EXPECT_NEAR(line->presentedFrame().y(), 120, 1e-9);
    harness.advance(0.3);
    // The line takes itself out of its parent; the pointer held here keeps the object alive
    // meanwhile.
    EXPECT_TRUE(parent->sublayers().empty());
}

} // namespace
