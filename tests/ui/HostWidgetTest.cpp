/*
 * Sends real Qt mouse, wheel and paint requests through a host widget and checks that the view
 * tree behind it reacts and is drawn. The widget shares the harness's window, so what is set up on
 * that window is what the events reach.
 */
#include "platform/ui/HostWidget.h"

#include "platform/ui/Control.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The production path: Qt events on the host widget become touches, and the widget paints the tree.
TEST(HostWidgetTest, MouseAndWheelBecomeTouchesAndTheWidgetPaintsTheWindow) {
    ui::UiHarness h({200, 200});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto control = std::make_shared<ui::Control>();
    control->setFrame({50, 50, 100, 100});
    control->setBackgroundColor(foundation::Color{0, 0.5, 0, 1});
    screen->view().addSubview(control);
    int taps = 0;
    control->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });
    std::vector<double> scales;
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&](ui::GestureRecognizer& g) {
        scales.push_back(static_cast<ui::PinchGestureRecognizer&>(g).scale());
    });
    screen->view().addGestureRecognizer(pinch);

    ui::HostWidget widget(h.windowPtr());
    const QPointF at(100, 100);
    // The buttons argument is the state after the event: left held for the press, none for the
    // release.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
    EXPECT_EQ(taps, 1);

    // Qt counts 120 per wheel notch, so 240 is two steps in one event: a single callback with 1.1
    // x 1.1 = 1.21.
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&widget, &wheel);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_NEAR(scales[0], 1.21, 1e-12);

    const QImage picture = widget.grab().toImage();
    // The green part 0.5 x 255 = 127.5 rounds to 128.
    EXPECT_EQ(picture.pixelColor(100, 100), QColor(0, 128, 0));
}

} // namespace
