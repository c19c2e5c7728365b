/*
 * Follows one touch at a time and turns its phases into control events, with the highlight
 * following whether the finger is inside. touchesBegan records the touch's id, and the later
 * phases act on that id alone until an end or a cancel releases it.
 */
#include "platform/ui/Control.h"

namespace ui {

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!enabled) {
        // Cleared directly rather than through setHighlighted, so stateDidChange runs once for
        // both changes.
        m_highlighted = false;
    }
    stateDidChange();
    setNeedsDisplay();
}

void Control::setSelected(bool selected) {
    if (m_selected != selected) {
        m_selected = selected;
        stateDidChange();
        setNeedsDisplay();
    }
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        stateDidChange();
        setNeedsDisplay();
    }
}

unsigned Control::state() const {
    unsigned s = Normal;
    if (m_highlighted) {
        s |= Highlighted;
    }
    if (!m_enabled) {
        s |= Disabled;
    }
    if (m_selected) {
        s |= Selected;
    }
    return s;
}

void Control::addAction(std::uint32_t events, Action action) {
    m_actions.emplace_back(events, std::move(action));
}

void Control::sendActions(ControlEvent event) {
    // An action may drop the last outside owner of this control, so it is held until the loop
    // ends. It must therefore be owned by a shared_ptr.
    const auto self = shared_from_this();
    // Looping over a copy lets an action add or remove actions; the change applies from the next
    // send.
    const auto actions = m_actions;
    for (const auto& [mask, action] : actions) {
        if (mask & static_cast<std::uint32_t>(event)) {
            action(*this);
        }
    }
}

bool Control::isInsideForTracking(const Touch& touch) const {
    const QPointF p = touch.locationIn(this);
    // A control 100 wide accepts x from -70 to 170.
    return bounds().adjusted(-trackingSlop, -trackingSlop, trackingSlop, trackingSlop).contains(p);
}

void Control::touchesBegan(const Touches& touches) {
    if (!m_enabled || m_tracking || touches.empty()) {
        return;
    }
    m_tracking = true;
    m_trackedTouch = touches.front()->id;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touches& touches) {
    for (const auto& t : touches) {
        if (m_tracking && t->id == m_trackedTouch) {
            const bool inside = isInsideForTracking(*t);
            setHighlighted(inside);
            sendActions(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
        }
    }
}

void Control::touchesEnded(const Touches& touches) {
    for (const auto& t : touches) {
        if (m_tracking && t->id == m_trackedTouch) {
            // Tracking ends before the action runs, so the action sees isTracking() as false.
            m_tracking = false;
            m_trackedTouch = -1;
            setHighlighted(false);
            // A control disabled during the touch still releases it, but sends no touch-up event.
            if (m_enabled) {
                sendActions(isInsideForTracking(*t) ? ControlEvent::TouchUpInside
                                                    : ControlEvent::TouchUpOutside);
            }
        }
    }
}

void Control::touchesCancelled(const Touches& touches) {
    for (const auto& t : touches) {
        if (m_tracking && t->id == m_trackedTouch) {
            m_tracking = false;
            m_trackedTouch = -1;
            setHighlighted(false);
            sendActions(ControlEvent::TouchCancel);
        }
    }
}

} // namespace ui
