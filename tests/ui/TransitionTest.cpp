/*
 * Renders screen changes on a clock advanced by hand and judges them by their pixels. Both tests
 * replace a plain red screen with a blue one through the transition given as the parameter. One
 * compares a frame from the middle with the two ends, the other looks at the first frame, before
 * any time has passed.
 */
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ui::Screen> filled(const foundation::Color& color) {
    auto screen = std::make_shared<ui::Screen>();
    screen->view().setBackgroundColor(color);
    return screen;
}

// Share of pixels that differ between two pictures of the same size.
double differingShare(const QImage& a, const QImage& b) {
    // The bounds come from a alone, so b must be at least as large; each comparison adds 0 or 1.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

class TransitionFrames : public ::testing::TestWithParam<ui::Transition> {};

TEST_P(TransitionFrames, MiddleFrameDiffersFromBothEnds) {
    ui::UiHarness h({120, 200});
    h.window().setRootScreen(filled({0.9, 0.2, 0.2, 1}));
    const QImage before = h.render();
    h.window().setRootScreen(filled({0.2, 0.3, 0.9, 1}), GetParam(), 0.5);
    // 0.2 s of the 0.5 s transition is 40 percent of the way; the further 0.3 s below completes
    // it.
    h.advance(0.2);
    const QImage middle = h.render();
    h.advance(0.3);
    const QImage after = h.render();
    // The ends must differ almost everywhere, or the two checks on the middle frame would prove
    // little.
    EXPECT_GT(differingShare(before, after), 0.99);
    EXPECT_GT(differingShare(middle, before), 0.2);
    EXPECT_GT(differingShare(middle, after), 0.2);
}

INSTANTIATE_TEST_SUITE_P(EachKind, TransitionFrames,
                         ::testing::Values(ui::Transition::FlipFromLeft, ui::Transition::FlipFromRight,
                                           ui::Transition::CurlUp, ui::Transition::CrossDissolve));

class TransitionPicture : public ::testing::TestWithParam<ui::Transition> {};

TEST_P(TransitionPicture, OldPictureIsTakenBeforeTheReplacement) {
    ui::UiHarness h({100, 100});
    h.window().setRootScreen(filled({1, 0, 0, 1}));
    h.window().setRootScreen(filled({0, 0, 1, 1}), GetParam(), 0.5);
    // At the very start every transition shows only the old screen.
    const QColor start = h.render().pixelColor(50, 50);
    EXPECT_GT(start.red(), 250);
    EXPECT_LT(start.blue(), 5);
}

INSTANTIATE_TEST_SUITE_P(EachKind, TransitionPicture,
                         ::testing::Values(ui::Transition::FlipFromLeft, ui::Transition::FlipFromRight,
                                           ui::Transition::CurlUp, ui::Transition::CrossDissolve));

} // namespace
