/*
 * Holds the state shared by all recognisers; subclasses drive it through setState(), which also
 * notifies the action.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) : m_action(std::move(action)) {}

QPointF GestureRecognizer::locationInView(const View* view) const {
    return view ? view->convertFromWindow(m_location) : m_location;
}

bool GestureRecognizer::hasRecognized() const {
    return m_state == State::Began || m_state == State::Changed || m_state == State::Ended;
}

void GestureRecognizer::touchesCancelled(const Touches&) {
    if (m_state == State::Began || m_state == State::Changed) {
        setState(State::Cancelled);
    } else if (m_state == State::Possible) {
        setState(State::Failed);
    }
}

void GestureRecognizer::reset() {
    // A gesture still under way keeps its state. The others return to Possible by plain
    // assignment, so the action is not called.
    if (m_state != State::Began && m_state != State::Changed) {
        m_state = State::Possible;
    }
}

void GestureRecognizer::setState(State state) {
    m_state = state;
    if (state != State::Possible && state != State::Failed && m_action) {
        // Keeps the recogniser alive if the action releases it; this requires that a shared_ptr
        // owns it.
        const auto keep = shared_from_this();
        m_action(*this);
    }
}

} // namespace ui
