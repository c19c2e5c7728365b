#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Insets.h"
#include "platform/ui/Touch.h"

#include <QImage>
#include <QSizeF>
#include <functional>
#include <map>
#include <memory>

class QPainter;

namespace ui {

class Screen;
class View;
class Gesture;
struct Touch;

enum class Transition { None, FlipFromLeft, FlipFromRight, CurlUp, CrossDissolve };

// One window: its root screen, the sheets presented over it and views placed above everything, painted
// into any QPainter (a host widget's, or an image's without a display). Input arrives as touches.
class Window {
public:
    static constexpr double defaultTransitionDuration = 0.5;
    // Taps that follow each other within this time and distance count up the tap count.
    static constexpr double multiTapInterval = 0.35;
    static constexpr double multiTapDistance = 10.0;

    explicit Window(const QSizeF& size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    QSizeF size() const;
    void setSize(const QSizeF& size);
    // The edges kept clear of system decorations; none on a desktop unless set.
    Insets safeAreaInsets() const { return m_safeAreaInsets; }
    void setSafeAreaInsets(const Insets& insets);
    // The window's own view: the root screen's view first, then sheets and window-level views.
    View& view() const;

    std::shared_ptr<Screen> rootScreen() const { return m_root; }
    // Replaces the root at once. With a transition, a picture of the old root is taken before the
    // replacement and the change is animated over `duration`; the completion runs after the animation,
    // or at once without one. Anything presented over the old root is dismissed first.
    void setRootScreen(const std::shared_ptr<Screen>& screen, Transition transition = Transition::None,
                       double duration = defaultTransitionDuration, std::function<void()> completion = {});
    bool isTransitioning() const;

    void layoutIfNeeded();
    void render(QPainter& painter);
    QImage renderImage(double scale = 1.0);

    // Input in window points; `id` tells fingers apart (the mouse is one finger).
    void touchBegan(int id, const QPointF& location);
    void touchMoved(int id, const QPointF& location);
    void touchEnded(int id, const QPointF& location);
    void touchCancelled(int id);
    void cancelAllTouches();
    void wheelTurned(const QPointF& location, double steps);
    // Offers the key to the topmost screen (the last one presented over the root), then to the screens
    // under it in turn; true when one acted on it.
    bool keyPressed(Key key);
    void zoomed(const QPointF& location, double factor);

private:
    struct Active;
    void deliver(Active& active, int phase);
    std::vector<std::shared_ptr<Gesture>> gesturesAt(const QPointF& location) const;

    std::shared_ptr<View> m_view;
    std::shared_ptr<Screen> m_root;
    std::shared_ptr<View> m_transition;
    std::function<void()> m_finishTransition;
    foundation::TimerHandle m_transitionTimer;
    std::map<int, std::unique_ptr<Active>> m_touches;
    Insets m_safeAreaInsets;
    double m_lastTapTime{-1.0};
    QPointF m_lastTapLocation;
    int m_lastTapCount{0};
};

} // namespace ui
