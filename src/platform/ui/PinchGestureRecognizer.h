#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace ui {

// A zoom: two fingers moving apart or together, a touchpad zoom, or the mouse wheel on a desktop. The
// scale may be set when the gesture begins; from then on each change multiplies it. A wheel gesture ends
// once the wheel has rested for `wheelQuietTime`.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    // One wheel notch away from the user zooms in by this factor.
    static constexpr double wheelStepFactor = 1.1;
    static constexpr double wheelQuietTime = 0.3;

    using GestureRecognizer::GestureRecognizer;
    ~PinchGestureRecognizer() override;

    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    void wheelTurned(const QPointF& location, double steps) override;
    void zoomed(const QPointF& location, double factor) override;

private:
    void scaleBy(const QPointF& location, double factor);
    double fingerDistance() const;

    double m_scale{1.0};
    Touches m_touches;
    double m_lastDistance{0.0};
    foundation::TimerHandle m_quiet;
};

} // namespace ui
