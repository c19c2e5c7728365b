/*
 * Turns finger distance, wheel steps and zoom factors into one running scale. Both input paths
 * meet in scaleBy, which begins the gesture or multiplies the scale. Finger gestures end when
 * fewer than two tracked touches remain, while wheel and touchpad zooms, which have no touch to
 * lift, end through a timer that each new zoom restarts.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double fingerSlop = 0.02;
}

PinchGestureRecognizer::~PinchGestureRecognizer() {
    m_quiet.cancel();
}

double PinchGestureRecognizer::fingerDistance() const {
    if (m_touches.size() < 2) {
        return 0.0;
    }
    const QPointF d = m_touches[0]->location - m_touches[1]->location;
    return std::hypot(d.x(), d.y());
}

void PinchGestureRecognizer::scaleBy(const QPointF& location, double factor) {
    setLocation(location);
    if (state() == State::Began || state() == State::Changed) {
        m_scale *= factor;
        setState(State::Changed);
    } else {
        // The first factor replaces the scale left from the previous gesture.
        m_scale = factor;
        setState(State::Began);
    }
}

void PinchGestureRecognizer::touchesBegan(const Touches& touches) {
    for (const auto& t : touches) {
        if (m_touches.size() < 2) {
            m_touches.push_back(t);
        }
    }
    // One finger gives 0, which keeps touchesMoved idle until a second one lands.
    m_lastDistance = fingerDistance();
}

void PinchGestureRecognizer::touchesMoved(const Touches&) {
    const double distance = fingerDistance();
    if (m_lastDistance <= 0.0 || distance <= 0.0) {
        return;
    }
    const double factor = distance / m_lastDistance;
    // m_lastDistance stays put while the change is under the slop, so slow movement adds up: from
    // 200 points, 203 (factor 1.015) is ignored and 205 (1.025) begins the gesture.
    if (state() == State::Possible && std::abs(factor - 1.0) < fingerSlop) {
        return;
    }
    m_lastDistance = distance;
    scaleBy((m_touches[0]->location + m_touches[1]->location) / 2.0, factor);
}

void PinchGestureRecognizer::touchesEnded(const Touches& touches) {
    std::erase_if(m_touches, [&](const auto& t) {
        return std::find(touches.begin(), touches.end(), t) != touches.end();
    });
    if (m_touches.size() < 2) {
        if (state() == State::Began || state() == State::Changed) {
            setState(State::Ended);
        }
        m_lastDistance = 0.0;
    }
}

void PinchGestureRecognizer::touchesCancelled(const Touches& touches) {
    std::erase_if(m_touches, [&](const auto& t) {
        return std::find(touches.begin(), touches.end(), t) != touches.end();
    });
    GestureRecognizer::touchesCancelled(touches);
}

void PinchGestureRecognizer::wheelTurned(const QPointF& location, double steps) {
    // Powers make opposite turns cancel out: two steps give 1.21, minus two about 0.826.
    zoomed(location, std::pow(wheelStepFactor, steps));
}

void PinchGestureRecognizer::zoomed(const QPointF& location, double factor) {
    if (!isEnabled() || factor <= 0.0) {
        return;
    }
    scaleBy(location, factor);
    m_quiet.cancel();
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    m_quiet = foundation::RunLoop::main().postAfter(wheelQuietTime, [weak] {
        if (auto self = std::static_pointer_cast<PinchGestureRecognizer>(weak.lock())) {
            // With two fingers down the gesture belongs to the touches, so the timer leaves it to
            // touchesEnded.
            if (self->m_touches.size() < 2 &&
                (self->state() == State::Began || self->state() == State::Changed)) {
                self->setState(State::Ended);
                self->reset();
            }
        }
    });
}

} // namespace ui
