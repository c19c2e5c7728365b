#pragma once

#include "platform/ui/ShapeLayer.h"

#include <array>
#include <functional>

namespace recognition {

// Four corner brackets around a detected face (or around the guide cube), that can fly in from a larger
// frame and blink.
class IdentificationFrameLayer final : public ui::Layer {
public:
    static constexpr const char* blinkingKey = "ANIMATION_IDENTIFICATION_FRAME";

    IdentificationFrameLayer();
    static std::shared_ptr<IdentificationFrameLayer> make() {
        return std::make_shared<IdentificationFrameLayer>();
    }

    void setStrokeColor(const foundation::Color& color);
    void setLineWidth(double width);

    // Puts the brackets on `frame` grown by half the line width plus 1 on every side, so that the lines
    // lie outside the frame; arms are a fifth of the grown frame's shorter side.
    void setIdentificationFrame(const QRectF& frame);
    QRectF currentIdentificationFrame() const { return m_currentIdentificationFrame; }

    // Moves each bracket from the matching corner of `from` to its place, easing out.
    void animateFlyInFromFrame(const QRectF& from, double duration, std::function<void()> completion);
    void startAnimatingIdentificationFrame();
    void stopAnimatingIdentificationFrame();

    const ui::ShapeLayer& ulLayer() const { return *m_brackets[0]; }
    const ui::ShapeLayer& urLayer() const { return *m_brackets[1]; }
    const ui::ShapeLayer& llLayer() const { return *m_brackets[2]; }
    const ui::ShapeLayer& lrLayer() const { return *m_brackets[3]; }

private:
    // Upper left, upper right, lower left, lower right.
    std::array<QPointF, 4> corners(const QRectF& frame) const;

    double m_lineWidth{3.0};
    QRectF m_currentIdentificationFrame;
    bool m_animating{false};
    std::array<std::shared_ptr<ui::ShapeLayer>, 4> m_brackets;
};

} // namespace recognition
