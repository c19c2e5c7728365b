#pragma once

#include "platform/foundation/ManualRunLoop.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <memory>
#include <string>

namespace ui {

class View;

// Drives a window without a display: a manual clock, input at points, pictures of the window and views
// found by name. Installs its clock as the main run loop for its lifetime.
class UiHarness {
public:
    static constexpr double tapDuration = 0.05;

    explicit UiHarness(const QSizeF& windowSize = {390.0, 844.0});
    ~UiHarness();

    foundation::ManualRunLoop& loop() { return m_loop; }
    Window& window() { return *m_window; }
    const std::shared_ptr<Window>& windowPtr() { return m_window; }
    double now() const { return m_loop.now(); }
    void advance(double seconds) { m_loop.advance(seconds); }
    void runPending() { m_loop.runPending(); }

    QImage render(double scale = 1.0);
    View* find(const std::string& name);
    template <typename T> T* find(const std::string& name) { return dynamic_cast<T*>(find(name)); }
    static QPointF centreOf(const View& view);

    void touchDown(const QPointF& at, int finger = 0);
    void touchMove(const QPointF& to, int finger = 0);
    void touchUp(const QPointF& at, int finger = 0);
    void tap(const QPointF& at);
    void tap(const View& view) { tap(centreOf(view)); }
    // Two taps `gap` seconds apart.
    void doubleTap(const QPointF& at, double gap = 0.1);
    // A drag in `steps` equal moves over `duration` seconds, released where it ends unless `release` is
    // false.
    void drag(const QPointF& from, const QPointF& to, double duration, int steps = 10, bool release = true);
    // Wheel notches over a point: positive zooms in.
    void wheel(const QPointF& at, double steps);
    // Two fingers about `centre`, moving from `fromDistance` to `toDistance` apart in `steps` moves.
    void pinch(const QPointF& centre, double fromDistance, double toDistance, int steps = 5);

private:
    foundation::ManualRunLoop m_loop;
    std::shared_ptr<Window> m_window;
};

} // namespace ui
