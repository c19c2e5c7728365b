/*
 * Keeps a gesture's state and calls its action on each change except to Possible or Failed.
 */
#include "platform/ui/Gesture.h"

#include "platform/ui/View.h"

namespace ui {

Gesture::Gesture(Action action) : m_action(std::move(action)) {}

QPointF Gesture::locationInView(const View* view) const {
    return view ? view->convertFromWindow(m_location) : m_location;
}

bool Gesture::hasRecognized() const {
    return m_state == State::Began || m_state == State::Changed || m_state == State::Ended;
}

void Gesture::touchesCancelled(const Touches&) {
    if (m_state == State::Began || m_state == State::Changed) {
        // A running gesture tells its action that it was cancelled; one not yet recognised fails
        // silently.
        setState(State::Cancelled);
    } else if (m_state == State::Possible) {
        setState(State::Failed);
    }
}

void Gesture::reset() {
    if (m_state != State::Began && m_state != State::Changed) {
        m_state = State::Possible;
    }
}

void Gesture::setState(State state) {
    m_state = state;
    if (state != State::Possible && state != State::Failed && m_action) {
        // The action may drop the last other reference to this gesture, which must outlive the
        // call.
        const auto keep = shared_from_this();
        m_action(*this);
    }
}

} // namespace ui
