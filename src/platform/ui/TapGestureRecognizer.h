#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

// Recognises taps: a touch that lifts within `maximumMovement` points of where it landed. With two taps
// required it fires once per double tap, on the second lift; two taps too far apart in time or place are
// two single taps and never fire it.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double maximumMovement = 10.0;

    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps < 1 ? 1 : taps; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    int m_tapsRequired{1};
    int m_touchId{-1};
    QPointF m_origin;
};

} // namespace ui
