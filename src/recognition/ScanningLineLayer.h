#pragma once

#include "platform/ui/ShapeLayer.h"

namespace recognition {

// A glowing cyan line that sweeps once down over a detected face and back up, then removes itself.
class ScanningLineLayer final : public ui::ShapeLayer {
public:
    ScanningLineLayer();
    static std::shared_ptr<ScanningLineLayer> make() { return std::make_shared<ScanningLineLayer>(); }

    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }

    // Starts the sweep over `frame` (in the superlayer's points): the line spans its width and runs from
    // its top to its bottom and back within animationDuration.
    void setFrame(const QRectF& frame);

private:
    double m_animationDuration{0.5};
};

} // namespace recognition
