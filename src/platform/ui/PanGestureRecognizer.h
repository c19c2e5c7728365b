#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <deque>

namespace ui {

// A drag of one finger (or the mouse). It begins once the finger has moved `minimumMovement` points
// from where it landed, so a tap never starts a pan. Translation is cumulative from the landing point;
// velocity is in points per second over the last tenth of a second, zero when the finger rested.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double minimumMovement = 10.0;
    static constexpr double velocityWindow = 0.1;

    using GestureRecognizer::GestureRecognizer;

    QPointF translationInView(const View* view) const;
    void setTranslation(const QPointF& translation, const View* view);
    QPointF velocityInView(const View* view) const;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    struct Sample {
        double time;
        QPointF location;
    };
    void addSample(const Touch& touch);

    int m_touchId{-1};
    QPointF m_origin;
    std::deque<Sample> m_samples;
    double m_now{0.0};
};

} // namespace ui
