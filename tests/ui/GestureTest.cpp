/*
 * Drives pan, pinch and tap recognisers with scripted touches and wheel steps, and checks the
 * states, positions and values they report. The fixture puts one view on a screen; each test
 * attaches its recognisers to that view and records what their callbacks see. The harness takes
 * points in window coordinates, while the recognisers are asked for positions in the view. Time
 * matters as much as position, since velocity, double taps and the end of a wheel pinch all depend
 * on the pauses between inputs.
 */
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using State = ui::GestureRecognizer::State;

class Gestures : public ::testing::Test {
protected:
    // The body runs after all member initialisers, so screen and area exist here although they are
    // declared after h.
    Gestures() {
        h.window().setRootScreen(screen);
        // The view's origin is not the window's: window point (100, 300) is (50, 200) in the view,
        // so a mix-up of the two systems shows in the results.
        area->setFrame({50, 100, 300, 400});
        screen->view().addSubview(area);
    }
    ui::UiHarness h{{400, 600}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<ui::View> area = std::make_shared<ui::View>();
};

TEST_F(Gestures, PanReportsTranslationAndVelocityOfAScriptedDrag) {
    struct Event {
        State state;
        QPointF location;
        QPointF translation;
        QPointF velocity;
    };
    std::vector<Event> events;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& g) {
        auto& p = static_cast<ui::PanGestureRecognizer&>(g);
        // The values are copied during the callback because the recogniser goes on changing as the
        // drag proceeds.
        events.push_back({p.state(), p.locationInView(area.get()), p.translationInView(area.get()),
                          p.velocityInView(area.get())});
    });
    area->addGestureRecognizer(pan);
    // 200 points to the right in 0.5 s: 400 points per second.
    h.drag({100, 300}, {300, 300}, 0.5, 20);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().state, State::Began);
    // The drag moves 10 points a step and starts at x 50 in the view, so the first step reaches 60
    // and is already enough to begin.
    EXPECT_NEAR(events.front().location.x(), 60.0, 1e-9) << "begins once past the 10-point slop";
    EXPECT_EQ(events[1].state, State::Changed);
    const Event& last = events.back();
    EXPECT_EQ(last.state, State::Ended);
    // The translation counts from where the finger went down, so the 10 points spent on
    // recognition are included.
    EXPECT_NEAR(last.translation.x(), 200.0, 1e-9);
    EXPECT_NEAR(last.translation.y(), 0.0, 1e-9);
    EXPECT_NEAR(last.velocity.x(), 400.0, 1e-6);
    EXPECT_NEAR(last.velocity.y(), 0.0, 1e-6);
}

TEST_F(Gestures, PanVelocityIsZeroAfterTheFingerRests) {
    // Starts at values the test does not expect, so that the zero must have come from the
    // recogniser.
    QPointF velocity{-1, -1};
    State last = State::Possible;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& g) {
        velocity = static_cast<ui::PanGestureRecognizer&>(g).velocityInView(nullptr);
        last = g.state();
    });
    area->addGestureRecognizer(pan);
    // The last argument leaves the finger down, so the rest of 0.3 s falls between the last move
    // and the lift. Without it the drag's 500 points per second would still count.
    h.drag({100, 300}, {200, 300}, 0.2, 10, false);
    h.advance(0.3);
    h.touchUp({200, 300});
    EXPECT_EQ(last, State::Ended);
    EXPECT_EQ(velocity, QPointF(0, 0));
}

TEST_F(Gestures, PanIsCancelledWhenItsTouchIsCancelled) {
    std::vector<State> states;
    area->addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
        [&](ui::GestureRecognizer& g) { states.push_back(g.state()); }));
    // Three steps of 20 points: the first begins the pan and the other two change it. The finger
    // is still down when the touches are cancelled.
    h.drag({100, 300}, {160, 300}, 0.1, 3, false);
    h.window().cancelAllTouches();
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Changed, State::Changed, State::Cancelled}));
}

TEST_F(Gestures, TapNeverStartsAPanAndRecognisedPanCancelsTheViewsTouches) {
    int pans = 0;
    area->addGestureRecognizer(
        std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer&) { ++pans; }));
    auto control = std::make_shared<ui::Control>();
    // The control covers the whole view, so it receives the touch while the recogniser on its
    // superview watches the same one.
    control->setFrame({0, 0, 300, 400});
    area->addSubview(control);
    std::vector<std::string> events;
    control->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { events.push_back("up"); });
    control->addAction(ui::ControlEvent::TouchCancel, [&](ui::Control&) { events.push_back("cancel"); });
    // Five points stay below the slop, so the control gets its normal release. The 100-point drag
    // after it becomes a pan, and the control gets a cancel in place of the release.
    h.drag({100, 300}, {105, 300}, 0.1, 5);
    EXPECT_EQ(pans, 0);
    h.drag({100, 300}, {200, 300}, 0.1, 5);
    EXPECT_GT(pans, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "cancel"}));
}

TEST_F(Gestures, PinchFromWheelStepsMultipliesFromTheScaleSetAtBegin) {
    std::vector<std::pair<State, double>> events;
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&](ui::GestureRecognizer& g) {
        auto& p = static_cast<ui::PinchGestureRecognizer&>(g);
        if (p.state() == State::Began) {
            // Replaces the scale reached by the first wheel step, so later steps multiply from
            // 0.5: two up give 0.605, one down gives 0.55.
            p.setScale(0.5); // the current zoom, as a zooming screen does
        }
        events.emplace_back(p.state(), p.scale());
    });
    area->addGestureRecognizer(pinch);
    h.wheel({200, 300}, 1);
    h.advance(0.1);
    h.wheel({200, 300}, 2);
    h.advance(0.1);
    h.wheel({200, 300}, -1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, State::Began);
    EXPECT_EQ(events[1].first, State::Changed);
    EXPECT_NEAR(events[1].second, 0.5 * 1.1 * 1.1, 1e-12);
    EXPECT_NEAR(events[2].second, 0.5 * 1.1, 1e-12);
    // A wheel has no lift, so the pinch ends after 0.3 s without a step: still open at 0.29 s,
    // ended with the last 0.01 s.
    h.advance(0.29);
    EXPECT_EQ(events.size(), 3u);
    h.advance(0.01);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].first, State::Ended);
    h.wheel({200, 300}, 1);
    EXPECT_EQ(events.back().first, State::Began) << "a new wheel gesture after the quiet time";
}

TEST_F(Gestures, PinchWithTwoFingersFollowsTheirDistance) {
    double scale = 0.0;
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>(
        [&](ui::GestureRecognizer& g) { scale = static_cast<ui::PinchGestureRecognizer&>(g).scale(); });
    area->addGestureRecognizer(pinch);
    // The distance between the fingers grows from 100 to 150, a scale of 1.5.
    h.pinch({200, 300}, 100, 150);
    EXPECT_NEAR(scale, 1.5, 1e-9);
    EXPECT_EQ(pinch->state(), State::Possible) << "reset after the fingers lift";
}

TEST_F(Gestures, DoubleTapFiresOnceAndTwoSeparateTapsNever) {
    int doubles = 0;
    int singles = 0;
    auto doubleTap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++doubles; });
    doubleTap->setNumberOfTapsRequired(2);
    area->addGestureRecognizer(doubleTap);
    area->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++singles; }));

    h.doubleTap({200, 300}, 0.1);
    EXPECT_EQ(doubles, 1);
    // The single-tap recogniser does not wait for the double tap to fail, so it counts both taps.
    EXPECT_EQ(singles, 2);
    h.advance(1.0);

    struct Case {
        const char* what;
        double gap;
        QPointF second;
    };
    for (const Case& c : {Case{"too slow", 0.5, {200, 300}}, Case{"too far apart", 0.1, {260, 300}}}) {
        doubles = 0;
        h.tap({200, 300});
        h.advance(c.gap);
        h.tap(c.second);
        // Keeps the second tap from pairing with the first tap of the next case.
        h.advance(1.0);
        EXPECT_EQ(doubles, 0) << c.what;
    }
}

} // namespace
