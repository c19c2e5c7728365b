/*
 * Drives a scroll view by drag, wheel and direct offset, and checks that taps still reach the row
 * inside it. Content of height 1000 in a view of height 300 leaves offsets from 0 to 700.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

class Scrolling : public ::testing::Test {
protected:
    Scrolling() {
        h.window().setRootScreen(screen);
        scroll->setFrame({0, 100, 390, 300});
        scroll->setContentSize({390, 1000});
        screen->view().addSubview(scroll);
        row->setFrame({0, 0, 390, 100});
        row->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++taps; });
        scroll->contentView().addSubview(row);
        h.window().layoutIfNeeded();
    }
    ui::UiHarness h;
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<ui::ScrollView> scroll = std::make_shared<ui::ScrollView>();
    std::shared_ptr<ui::Control> row = std::make_shared<ui::Control>();
    int taps{0};
};

TEST_F(Scrolling, ADragMovesTheContentWithTheFingerWithinItsEnds) {
    // Moving the finger up by 200 moves the offset by 200. The way back is 240 long and would end
    // at -40, so it stops at 0.
    h.drag({200, 350}, {200, 150}, 0.2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 200));
    EXPECT_EQ(taps, 0) << "a drag that starts on a row does not press it";
    h.drag({200, 150}, {200, 390}, 0.2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0)) << "not above the top";
    scroll->setContentOffset({0, 5000});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 700)) << "not below the bottom";
}

TEST_F(Scrolling, TheWheelScrollsAndATapStillReachesARow) {
    h.wheel({200, 200}, -2);
    // A wheel step is worth 40 points, and a negative one scrolls down: two give 80, and one back
    // leaves 40.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 80));
    h.wheel({200, 200}, 1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 40));
    // The row now spans window y 60 to 160, of which only 100 to 160 shows.
    h.tap({200, 130});
    EXPECT_EQ(taps, 1);
    // y = 80 is within the row's frame but above the scroll view, which starts at 100.
    h.tap({200, 80});
    EXPECT_EQ(taps, 1) << "the part of the row scrolled out of view";
}

} // namespace
