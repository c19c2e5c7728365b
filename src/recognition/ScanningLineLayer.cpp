/*
 * Draws a glowing line and animates it over a frame. setFrame() starts the sweep at once and reads
 * the duration there, so setAnimationDuration() has to be called before it.
 */
#include "recognition/ScanningLineLayer.h"

#include "platform/ui/Transaction.h"

namespace recognition {

namespace {
constexpr foundation::Color cyan{0.0, 1.0, 1.0, 1.0};
}

ScanningLineLayer::ScanningLineLayer() {
    setLineWidth(8);
    setStrokeColor(cyan);
    setFillColor(std::nullopt);
    setShadowColor(cyan);
    setShadowOffset({0, 0});
    setShadowRadius(20);
    setShadowOpacity(0.9);
}

void ScanningLineLayer::setFrame(const QRectF& frame) {
    const double x = frame.x();
    const double y = frame.y();
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(frame.width(), 0);
    setPath(line);
    // The layer keeps no size: it is a point at (x, y) that its path hangs from.
    ui::Layer::setFrame({x, y, 0, 0});
    // The resting opacity equals the first and last value of the flash, so there is no jump at
    // either end.
    setOpacity(0.2);

    const QRectF top(x, y, 0, 0);
    const QRectF bottom(x, y + frame.height(), 0, 0);
    auto sweep =
        ui::Animation::keyframes(ui::keypath::frame, {top, bottom, bottom, top}, m_animationDuration);
    // With the default 0.5 s the line reaches the bottom at 0.25 s, rests until 0.3 s and is back
    // at the top at 0.5 s.
    sweep.keyTimes = {0.0, 0.5, 0.6, 1.0};
    auto flash =
        ui::Animation::keyframes(ui::keypath::opacity, {0.2, 1.0, 0.2, 0.2, 1.0, 0.2}, m_animationDuration);
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(m_animationDuration);
    // The weak pointer keeps the pending block from prolonging the layer's life. The layer must be
    // owned by a shared_ptr, as make() ensures, or the lock fails and it is not removed.
    ui::Transaction::setCompletionBlock([weak = std::weak_ptr<ui::Layer>(weak_from_this())] {
        if (auto layer = weak.lock()) {
            layer->removeFromSuperlayer();
        }
    });
    addAnimation(std::move(sweep));
    addAnimation(std::move(flash));
    ui::Transaction::commit();
}

} // namespace recognition
