/*
 * Runs one window's view tree: swaps its root screen, paints it, and passes input to views,
 * gesture recognizers and screens. setRootScreen puts the new root in place at once; an animated
 * change also lays a cover over it and keeps a finishing callback, run by a timer or by the next
 * setRootScreen. A touch stays in m_touches from touchBegan until it ends or is cancelled, and
 * deliver hands its events to the recognizers before the view. Wheel, zoom and key input keep no
 * such state.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Display.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TransitionView.h"
#include "platform/ui/WindowView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
enum Phase { began, moved, ended, cancelled };
}

// One finger while it is down. View and recognizers are picked once in touchBegan, so a finger
// that slides off the view still reports to it.
struct Window::Active {
    std::shared_ptr<Touch> touch;
    std::vector<std::shared_ptr<Gesture>> recognizers;
    std::shared_ptr<View> view;
    bool viewCancelled{false};
    QPointF start;
    // Turns false when the finger strays more than multiTapDistance from start, and stays false if
    // it comes back.
    bool tap{true};
};

// A resized window lays out its root screen and every screen presented over it again.
void WindowView::layoutSubviews() {
    const auto root = m_window->rootScreen();
    if (root && root->isViewLoaded()) {
        root->view().setFrame(bounds());
    }
    for (auto screen = root; screen; screen = screen->presentedScreen()) {
        screen->layoutPresentationIn(bounds());
    }
}

Window::Window(const QSizeF& size) : m_view(std::make_shared<WindowView>(this)) {
    m_view->setFrame(QRectF(QPointF(), size));
    m_view->setName("window");
}

// The timer's callback captures this, so it is cancelled here. A transition still running is
// dropped without its completion being called.
Window::~Window() {
    m_transitionTimer.cancel();
    m_finishTransition = {};
}

QSizeF Window::size() const {
    return m_view->bounds().size();
}

void Window::setSize(const QSizeF& size) {
    m_view->setFrame(QRectF(QPointF(), size));
}

View& Window::view() const {
    return *m_view;
}

void Window::setSafeAreaInsets(const Insets& insets) {
    m_safeAreaInsets = insets;
    // New insets change no frame, so the window's view and its direct subviews are marked for
    // layout explicitly.
    m_view->setNeedsLayout();
    for (const auto& child : m_view->subviews()) {
        child->setNeedsLayout();
    }
}

bool Window::isTransitioning() const {
    return m_transition != nullptr;
}

void Window::setRootScreen(const std::shared_ptr<Screen>& screen, Transition transition, double duration,
                           std::function<void()> completion) {
    // A transition still running is completed before m_root is read, since its completion may
    // itself change the root.
    if (m_finishTransition) {
        auto finish = std::move(m_finishTransition);
        finish();
    }
    const std::shared_ptr<Screen> old = m_root;
    if (screen == old) {
        if (completion) {
            completion();
        }
        return;
    }
    // Without an old root there is nothing to change from, so a first root appears at once
    // whatever transition is asked for.
    const bool animated = transition != Transition::None && duration > 0.0 && old;
    if (old) {
        old->dismissAllAtOnce();
    }
    const QImage before = animated ? renderImage(2.0) : QImage();

    View* newView = screen ? &screen->view() : nullptr;
    if (old) {
        old->beginAppearance(false, animated);
    }
    if (newView) {
        newView->setFrame(m_view->bounds());
        screen->beginAppearance(true, animated);
    }
    if (old && old->isViewLoaded()) {
        old->view().removeFromSuperview();
    }
    m_root = screen;
    if (newView) {
        m_view->insertSubview(screen->viewPtr(), 0);
    }
    layoutIfNeeded();

    // Holds both screens, so the old one stays alive to receive endAppearance after m_root has
    // moved on. The cover goes first, so the completion finds isTransitioning false.
    auto finish = [this, old, screen, completion = std::move(completion)] {
        if (m_transition) {
            m_transition->removeFromSuperview();
            m_transition.reset();
        }
        if (old) {
            old->endAppearance();
        }
        if (screen) {
            screen->endAppearance();
        }
        if (completion) {
            completion();
        }
    };
    if (!animated) {
        finish();
        return;
    }
    auto cover =
        std::make_shared<TransitionView>(before, screen ? screen->viewPtr() : nullptr, transition, duration);
    cover->setFrame(m_view->bounds());
    m_view->addSubview(cover);
    m_transition = cover;
    // The weak pointer keeps this callback from holding the cover alive; it returns false once the
    // cover is gone.
    repaintWhileAnimating([weak = std::weak_ptr<View>(cover)] {
        const auto view = weak.lock();
        if (view) {
            view->setNeedsDisplay();
        }
        return view != nullptr;
    });
    m_finishTransition = std::move(finish);
    m_transitionTimer = foundation::RunLoop::main().postAfter(duration, [this] {
        if (m_finishTransition) {
            // Run from a local, because the completion may call setRootScreen and assign
            // m_finishTransition while this callable is still executing.
            auto done = std::move(m_finishTransition);
            done();
        }
    });
}

void Window::layoutIfNeeded() {
    m_view->layoutIfNeeded();
}

void Window::render(QPainter& painter) {
    layoutIfNeeded();
    painter.fillRect(QRectF(QPointF(), size()), Qt::black);
    m_view->layer().render(painter);
}

QImage Window::renderImage(double scale) {
    const QSizeF s = size() * scale;
    // Rounded up so that a fractional edge keeps its pixels: 100.25 points at scale 2 give 200.5,
    // hence 201 pixels.
    QImage image(static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height())),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter);
    return image;
}

std::vector<std::shared_ptr<Gesture>> Window::gesturesAt(const QPointF& location) const {
    std::vector<std::shared_ptr<Gesture>> found;
    for (View* v = m_view->hitTest(location); v; v = v->superview()) {
        for (const auto& r : v->gestures()) {
            if (r->isEnabled()) {
                found.push_back(r);
            }
        }
    }
    return found;
}

void Window::deliver(Active& active, int phase) {
    const Touches touches{active.touch};
    for (const auto& r : active.recognizers) {
        switch (phase) {
        case began:
            r->touchesBegan(touches);
            break;
        case moved:
            r->touchesMoved(touches);
            break;
        case ended:
            r->touchesEnded(touches);
            break;
        default:
            r->touchesCancelled(touches);
            break;
        }
    }
    if (!active.view || active.viewCancelled) {
        return;
    }
    // Checked after the recognizers have had this event, so one that recognizes on it claims the
    // touch before the view sees it.
    const bool claimed = std::any_of(active.recognizers.begin(), active.recognizers.end(), [](const auto& r) {
        return r->cancelsTouchesInView() && r->hasRecognized();
    });
    // A claim made on the first event waits: the view still gets touchesBegan, and the next event
    // becomes its touchesCancelled, so the cancel has a begin to match.
    if (claimed && phase != began) {
        active.viewCancelled = true;
        active.touch->phase = TouchPhase::Cancelled;
        active.view->touchesCancelled(touches);
        return;
    }
    switch (phase) {
    case began:
        active.view->touchesBegan(touches);
        break;
    case moved:
        active.view->touchesMoved(touches);
        break;
    case ended:
        active.view->touchesEnded(touches);
        break;
    default:
        active.view->touchesCancelled(touches);
        break;
    }
}

void Window::touchBegan(int id, const QPointF& location) {
    // The old touch with this id is cancelled first, so its receivers see it finish before the
    // entry is replaced. This also breaks the tap series.
    if (m_touches.contains(id)) {
        touchCancelled(id);
    }
    layoutIfNeeded();
    const double now = foundation::RunLoop::main().now();
    auto active = std::make_unique<Active>();
    active->touch = std::make_shared<Touch>();
    Touch& t = *active->touch;
    t.id = id;
    t.location = t.previousLocation = location;
    t.timestamp = now;
    const QPointF d = location - m_lastTapLocation;
    // Measured from the end of the last tap; a negative time means there is none to follow. After
    // a single tap that ended at time 10.0 at (100, 100), a touch at 10.3 at (106, 108) is 0.3
    // later and 10 away, so tapCount is 2.
    const bool follows = m_lastTapTime >= 0.0 && now - m_lastTapTime <= multiTapInterval &&
                         std::hypot(d.x(), d.y()) <= multiTapDistance;
    t.tapCount = follows ? m_lastTapCount + 1 : 1;
    if (View* hit = m_view->hitTest(location)) {
        active->view = hit->shared_from_this();
        t.view = active->view;
    }
    active->recognizers = gesturesAt(location);
    active->start = location;
    Active& a = *active;
    m_touches[id] = std::move(active);
    deliver(a, began);
}

void Window::touchMoved(int id, const QPointF& location) {
    const auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        return;
    }
    Active& a = *it->second;
    Touch& t = *a.touch;
    t.previousLocation = t.location;
    t.location = location;
    t.timestamp = foundation::RunLoop::main().now();
    t.phase = TouchPhase::Moved;
    const QPointF d = location - a.start;
    if (std::hypot(d.x(), d.y()) > multiTapDistance) {
        a.tap = false;
    }
    deliver(a, moved);
}

void Window::touchEnded(int id, const QPointF& location) {
    const auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        return;
    }
    std::unique_ptr<Active> a = std::move(it->second);
    // Out of the map before delivery, so the empty check below counts just the fingers still down;
    // the local pointer keeps the entry alive meanwhile.
    m_touches.erase(it);
    Touch& t = *a->touch;
    t.previousLocation = t.location;
    t.location = location;
    t.timestamp = foundation::RunLoop::main().now();
    t.phase = TouchPhase::Ended;
    const QPointF d = location - a->start;
    a->tap = a->tap && std::hypot(d.x(), d.y()) <= multiTapDistance;
    if (a->tap) {
        m_lastTapTime = t.timestamp;
        m_lastTapLocation = location;
        m_lastTapCount = t.tapCount;
    } else {
        // A drag breaks the series, so the next tap counts as 1.
        m_lastTapTime = -1.0;
    }
    deliver(*a, ended);
    if (m_touches.empty()) {
        for (const auto& r : a->recognizers) {
            r->reset();
        }
    }
}

void Window::touchCancelled(int id) {
    const auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        return;
    }
    std::unique_ptr<Active> a = std::move(it->second);
    m_touches.erase(it);
    a->touch->phase = TouchPhase::Cancelled;
    m_lastTapTime = -1.0;
    deliver(*a, cancelled);
    if (m_touches.empty()) {
        for (const auto& r : a->recognizers) {
            r->reset();
        }
    }
}

void Window::cancelAllTouches() {
    while (!m_touches.empty()) {
        touchCancelled(m_touches.begin()->first);
    }
}

void Window::wheelTurned(const QPointF& location, double steps) {
    for (const auto& r : gesturesAt(location)) {
        r->wheelTurned(location, steps);
    }
}

bool Window::keyPressed(Key key) {
    // The chain is copied before any handler runs, so a handler that dismisses its screen neither
    // frees that screen under the call nor disturbs the walk.
    std::vector<std::shared_ptr<Screen>> stack;
    for (auto screen = m_root; screen; screen = screen->presentedScreen()) {
        stack.push_back(screen);
    }
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->keyPressed(key)) {
            return true;
        }
    }
    return false;
}

void Window::zoomed(const QPointF& location, double factor) {
    for (const auto& r : gesturesAt(location)) {
        r->zoomed(location, factor);
    }
}

} // namespace ui
