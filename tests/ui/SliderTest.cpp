/*
 * Checks that a slider clamps what it is given, turns presses and drags into values, and reports
 * only real changes.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(Slider, PressingAndDraggingMoveTheValueAcrossItsRangeAndReportEachChange) {
    ui::UiHarness h{{300, 100}};
    auto slider = std::make_shared<ui::Slider>();
    slider->setRange(0, 2);
    slider->setValue(5);
    EXPECT_EQ(slider->value(), 2) << "clamped";
    slider->setFrame({0, 0, 228, 40});
    h.window().view().addSubview(slider);
    std::vector<double> reported;
    slider->addAction(ui::ControlEvent::ValueChanged,
                      [&](ui::Control& c) { reported.push_back(static_cast<ui::Slider&>(c).value()); });
    // The thumb's centre runs from 14 to 214: a press at 114 is the middle of the range.
    h.touchDown({114, 20});
    h.touchMove({14, 20});
    h.touchMove({-50, 20});
    h.touchUp({-50, 20});
    // The press gives 1 and the move to 14 gives 0; the move to -50 clamps to the same 0, so no
    // third report follows.
    EXPECT_EQ(reported, (std::vector<double>{1.0, 0.0}));
    EXPECT_EQ(slider->thumbCentre(), QPointF(14, 20));
}

} // namespace
