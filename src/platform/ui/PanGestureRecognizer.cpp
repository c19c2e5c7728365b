/*
 * Follows one touch and turns its samples into a translation and a velocity. touchesBegan picks
 * the touch and sets the origin; touchesMoved and touchesEnded call addSample before they change
 * the state, so both values are current by then. Further touches are ignored until the followed
 * one ends or is cancelled.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/View.h"

#include <cmath>

namespace ui {

namespace {

// Maps a window-space vector into a view's space, ignoring the translation part of the mapping.
QPointF vectorIn(const View* view, const QPointF& v) {
    if (!view) {
        return v;
    }
    // Subtracting the converted zero cancels the view's offset: in an unscaled view at (100, 50),
    // (10, 0) becomes (-90, -50), zero becomes (-100, -50), and (10, 0) remains.
    return view->convertFromWindow(v) - view->convertFromWindow(QPointF());
}

QPointF vectorFrom(const View* view, const QPointF& v) {
    if (!view) {
        return v;
    }
    return view->convertToWindow(v) - view->convertToWindow(QPointF());
}

} // namespace

QPointF PanGestureRecognizer::translationInView(const View* view) const {
    if (m_samples.empty()) {
        return {};
    }
    return vectorIn(view, m_samples.back().location - m_origin);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View* view) {
    if (!m_samples.empty()) {
        // Moves the origin, not the samples, so velocity stays the same: with the finger at x 130,
        // a zero translation puts the origin at 130, and a move to 135 reads as 5.
        m_origin = m_samples.back().location - vectorFrom(view, translation);
    }
}

QPointF PanGestureRecognizer::velocityInView(const View* view) const {
    if (m_samples.size() < 2) {
        return {};
    }
    const Sample& last = m_samples.back();
    const Sample* first = nullptr;
    for (const Sample& s : m_samples) {
        // Stops at the oldest sample inside the window, with a margin for rounding: of samples at
        // 1.00, 1.06 and 1.12 s, the first is too old at 1.12.
        if (m_now - s.time <= velocityWindow + 1e-9) {
            first = &s;
            break;
        }
    }
    // After a rest only the newest sample is in the window, and equal timestamps would divide by
    // zero.
    if (!first || first == &last || last.time - first->time <= 0.0) {
        return {};
    }
    return vectorIn(view, (last.location - first->location) / (last.time - first->time));
}

void PanGestureRecognizer::addSample(const Touch& touch) {
    m_now = touch.timestamp;
    m_samples.push_back({touch.timestamp, touch.location});
    while (m_samples.size() > 2 && m_now - m_samples.front().time > 2.0 * velocityWindow) {
        m_samples.pop_front();
    }
    setLocation(touch.location);
}

void PanGestureRecognizer::touchesBegan(const Touches& touches) {
    if (m_touchId >= 0 || touches.empty()) {
        return;
    }
    const Touch& t = *touches.front();
    m_touchId = t.id;
    m_origin = t.location;
    m_samples.clear();
    addSample(t);
}

void PanGestureRecognizer::touchesMoved(const Touches& touches) {
    for (const auto& t : touches) {
        if (t->id != m_touchId) {
            continue;
        }
        addSample(*t);
        if (state() == State::Possible) {
            const QPointF d = t->location - m_origin;
            if (std::hypot(d.x(), d.y()) >= minimumMovement) {
                setState(State::Began);
            }
        } else if (state() == State::Began || state() == State::Changed) {
            setState(State::Changed);
        }
    }
}

void PanGestureRecognizer::touchesEnded(const Touches& touches) {
    for (const auto& t : touches) {
        if (t->id != m_touchId) {
            continue;
        }
        m_touchId = -1;
        // A release where the finger already was adds no movement but moves the velocity window on.
        addSample(*t);
        if (state() == State::Began || state() == State::Changed) {
            setState(State::Ended);
        } else {
            // Released while still Possible, the pan fails even if this last sample went past the
            // minimum movement.
            setState(State::Failed);
        }
    }
}

void PanGestureRecognizer::touchesCancelled(const Touches& touches) {
    for (const auto& t : touches) {
        if (t->id == m_touchId) {
            m_touchId = -1;
            GestureRecognizer::touchesCancelled(touches);
        }
    }
}

} // namespace ui
