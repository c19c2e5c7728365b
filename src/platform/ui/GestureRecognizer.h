#pragma once

#include "platform/ui/Touch.h"

#include <QPointF>
#include <functional>
#include <memory>

namespace ui {

class View;

// Turns touches into a gesture. The window hands a recogniser every touch that lands in its view or in
// the view's subviews, before the touched view sees it. Once the gesture is recognised the touched view
// gets touchesCancelled and no more of those touches, unless cancelsTouchesInView is off.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    // Ended is also the state of a recognised discrete gesture (a tap).
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer() = default;

    State state() const { return m_state; }
    View* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    // Where the gesture is, in `view`'s coordinates (the window's for null).
    QPointF locationInView(const View* view) const;
    bool hasRecognized() const;

    // Input, called by the window.
    virtual void touchesBegan(const Touches& touches) = 0;
    virtual void touchesMoved(const Touches& touches) = 0;
    virtual void touchesEnded(const Touches& touches) = 0;
    virtual void touchesCancelled(const Touches& touches);
    // A wheel turn of `steps` notches (positive away from the user) over the view.
    virtual void wheelTurned(const QPointF&, double) {}
    // A touchpad zoom by `factor` over the view.
    virtual void zoomed(const QPointF&, double) {}
    // Called by the window when the last touch the recogniser saw has ended.
    virtual void reset();

    void attach(View* view) { m_view = view; }

protected:
    // Changing to Began, Changed, Ended or Cancelled calls the action.
    void setState(State state);
    void setLocation(const QPointF& windowLocation) { m_location = windowLocation; }

private:
    Action m_action;
    View* m_view{nullptr};
    State m_state{State::Possible};
    QPointF m_location;
    bool m_enabled{true};
    bool m_cancelsTouchesInView{true};
};

} // namespace ui
