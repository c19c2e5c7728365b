/*
 * Turns calls such as a tap, a drag or a pinch into touch events on a window, advancing a manual
 * clock between them so that timed behaviour can run. The compound gestures are built from
 * touchDown(), touchMove() and touchUp(), with fingers told apart by number.
 */
#include "platform/ui/UiHarness.h"

#include "platform/ui/View.h"

namespace ui {

UiHarness::UiHarness(const QSizeF& windowSize) {
    // Installed before the window is built, so that whatever its construction asks of the main
    // loop reaches this one.
    foundation::RunLoop::setMain(&m_loop);
    m_window = std::make_shared<Window>(windowSize);
}

UiHarness::~UiHarness() {
    // The window goes first, then any work its teardown posted runs, and only then is the loop
    // uninstalled.
    m_window.reset();
    m_loop.runPending();
    foundation::RunLoop::setMain(nullptr);
}

QImage UiHarness::render(double scale) {
    return m_window->renderImage(scale);
}

View* UiHarness::find(const std::string& name) {
    return m_window->view().findByName(name);
}

QPointF UiHarness::centreOf(const View& view) {
    return view.convertToWindow(view.bounds().center());
}

void UiHarness::touchDown(const QPointF& at, int finger) {
    m_window->touchBegan(finger, at);
}

void UiHarness::touchMove(const QPointF& to, int finger) {
    m_window->touchMoved(finger, to);
}

void UiHarness::touchUp(const QPointF& at, int finger) {
    m_window->touchEnded(finger, at);
}

void UiHarness::tap(const QPointF& at) {
    touchDown(at);
    advance(tapDuration);
    touchUp(at);
}

void UiHarness::doubleTap(const QPointF& at, double gap) {
    tap(at);
    // The gap runs from the first lift to the second landing.
    advance(gap);
    tap(at);
}

void UiHarness::drag(const QPointF& from, const QPointF& to, double duration, int steps, bool release) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move, so 10 steps over 0.5 seconds put 0.05 seconds before each,
        // and the last move lands on `to`.
        advance(duration / steps);
        touchMove(from + (to - from) * (static_cast<double>(i) / steps));
    }
    if (release) {
        touchUp(to);
    }
}

void UiHarness::wheel(const QPointF& at, double steps) {
    m_window->wheelTurned(at, steps);
}

void UiHarness::pinch(const QPointF& centre, double fromDistance, double toDistance, int steps) {
    const auto place = [&](double distance, bool down) {
        const QPointF half(distance / 2.0, 0.0);
        if (down) {
            touchDown(centre - half, 1);
            touchDown(centre + half, 2);
        } else {
            touchMove(centre - half, 1);
            touchMove(centre + half, 2);
        }
    };
    place(fromDistance, true);
    for (int i = 1; i <= steps; ++i) {
        advance(0.02);
        place(fromDistance + (toDistance - fromDistance) * i / steps, false);
    }
    touchUp(centre - QPointF(toDistance / 2.0, 0.0), 1);
    touchUp(centre + QPointF(toDistance / 2.0, 0.0), 2);
}

} // namespace ui
