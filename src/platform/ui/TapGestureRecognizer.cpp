/*
 * Follows one finger at a time and reports a tap when it lifts near its origin. m_touchId is -1
 * while no finger is followed; straying too far or lifting resets it, so that finger's later
 * events are ignored.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

void TapGestureRecognizer::touchesBegan(const Touches& touches) {
    if (m_touchId >= 0 || touches.empty()) {
        return;
    }
    m_touchId = touches.front()->id;
    m_origin = touches.front()->location;
}

void TapGestureRecognizer::touchesMoved(const Touches& touches) {
    for (const auto& t : touches) {
        const QPointF d = t->location - m_origin;
        if (t->id == m_touchId && std::hypot(d.x(), d.y()) > maximumMovement) {
            m_touchId = -1;
            setState(State::Failed);
        }
    }
}

void TapGestureRecognizer::touchesEnded(const Touches& touches) {
    for (const auto& t : touches) {
        if (t->id != m_touchId) {
            continue;
        }
        m_touchId = -1;
        // With two taps required, counts of 2 and 4 fire; 1 and 3 do not.
        if (isEnabled() && t->tapCount % m_tapsRequired == 0) {
            setLocation(t->location);
            setState(State::Ended);
        }
    }
}

} // namespace ui
