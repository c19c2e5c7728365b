/*
 * Renders a 200 x 200 window and samples single pixels to check how views and layers are drawn.
 * The fixture places a red 40 x 40 box at (50, 50) on white, so the box covers pixels 50 to 89
 * both ways. Each at() call renders anew, which lets a test change a property and sample again.
 */
#include "platform/ui/DrawingView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

const foundation::Color red{1, 0, 0, 1};
const foundation::Color blue{0, 0, 1, 1};
const foundation::Color white{1, 1, 1, 1};

class Painting : public ::testing::Test {
protected:
    Painting() {
        h.window().setRootScreen(screen);
        screen->view().setBackgroundColor(white);
        box->setFrame({50, 50, 40, 40});
        box->setBackgroundColor(red);
        screen->view().addSubview(box);
    }
    QColor at(int x, int y) { return h.render().pixelColor(x, y); }

    ui::UiHarness h{{200, 200}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<ui::View> box = std::make_shared<ui::View>();
};

TEST_F(Painting, ChildrenDrawOutsideTheirParentUnlessItClips) {
    auto spill = std::make_shared<ui::View>();
    spill->setFrame({40, -10, 20, 20}); // reaches past the right and top edges
    spill->setBackgroundColor(blue);
    box->addSubview(spill);
    // The child covers x 90 to 110 and y 40 to 60 in the window, so (100, 45) is inside it but
    // outside the box.
    EXPECT_EQ(at(100, 45), QColor(0, 0, 255));
    box->setClipsToBounds(true);
    EXPECT_EQ(at(100, 45), QColor(255, 255, 255));
    EXPECT_EQ(at(60, 60), QColor(255, 0, 0));
}

TEST_F(Painting, ShadowFallsOutsideTheBoundsAtItsOffset) {
    box->layer().setShadowOpacity(1.0);
    // No blur gives the shadow a hard edge: the box shifted by 10 covers 60 to 100. That holds
    // (95, 95), while x = 45 is left of it.
    box->layer().setShadowRadius(0.0);
    box->layer().setShadowOffset({10, 10});
    box->layer().setShadowColor({0, 0, 0, 1});
    EXPECT_EQ(at(95, 95), QColor(0, 0, 0));
    EXPECT_EQ(at(45, 95), QColor(255, 255, 255));
}

TEST_F(Painting, HiddenAndTransparentViewsAreNotDrawnAndAlphaBlends) {
    box->setAlpha(0.5);
    const QColor half = at(60, 60);
    // Half red over white leaves green at 255 * 0.5, about 128, with 2 allowed for rounding. Red
    // is 255 in both colours and stays so.
    EXPECT_NEAR(half.green(), 128, 2);
    EXPECT_EQ(half.red(), 255);
    box->setHidden(true);
    EXPECT_EQ(at(60, 60), QColor(255, 255, 255));
}

TEST_F(Painting, DrawingViewHandsItsRectangleInWindowPointsToTheDrawer) {
    auto canvas = std::make_shared<ui::DrawingView>();
    canvas->setFrame({20, 30, 60, 40});
    QRectF seen;
    canvas->setDrawer([&](QPainter& p, const QRectF& bounds, const QRectF& inWindow) {
        seen = inWindow;
        p.fillRect(bounds, Qt::green);
    });
    screen->view().addSubview(canvas);
    // Rendering in at() is what calls the drawer, so seen must be checked after this line.
    EXPECT_EQ(at(25, 35), QColor(0, 255, 0));
    EXPECT_EQ(seen, QRectF(20, 30, 60, 40));
}

TEST_F(Painting, ZPositionOrdersSiblingLayers) {
    auto low = ui::Layer::make();
    low->setFrame({0, 0, 40, 40});
    low->setBackgroundColor(blue);
    low->setZPosition(-1.0);
    box->layer().addSublayer(low);
    auto front = ui::Layer::make();
    front->setFrame({0, 0, 40, 40});
    front->setBackgroundColor(foundation::Color{0, 1, 0, 1});
    // Added last but with the lower z, so it goes behind the blue layer at -1. Both still draw
    // above the box's own red background.
    front->setZPosition(-2.0);
    box->layer().addSublayer(front);
    EXPECT_EQ(at(60, 60), QColor(0, 0, 255)) << "the higher z position draws on top, whatever the order";
}

} // namespace
