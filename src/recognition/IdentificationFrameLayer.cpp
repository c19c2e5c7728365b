/*
 * Draws four L-shaped brackets, each a shape layer whose path is laid out around its own origin
 * and whose frame is a zero-size rectangle at a corner. Moving a bracket therefore means changing
 * its frame alone. The line width has to be set before the frame, and the frame before a fly-in,
 * which ends at the brackets' current places.
 */
#include "recognition/IdentificationFrameLayer.h"

#include "platform/ui/Transaction.h"

#include <algorithm>

namespace recognition {

IdentificationFrameLayer::IdentificationFrameLayer() {
    for (auto& bracket : m_brackets) {
        bracket = ui::ShapeLayer::make();
        // A filled open path would show as a triangle between the two arms.
        bracket->setFillColor(std::nullopt);
        addSublayer(bracket);
    }
    setStrokeColor({0.0, 1.0, 0.0, 1.0});
    setLineWidth(3.0);
}

void IdentificationFrameLayer::setStrokeColor(const foundation::Color& color) {
    for (auto& bracket : m_brackets) {
        bracket->setStrokeColor(color);
    }
}

// Brackets already placed stay where they are; the new width affects their offset at the next
// setIdentificationFrame.
void IdentificationFrameLayer::setLineWidth(double width) {
    m_lineWidth = width;
    for (auto& bracket : m_brackets) {
        bracket->setLineWidth(width);
    }
}

// This order is shared with m_brackets and the arms table, which are indexed together.
std::array<QPointF, 4> IdentificationFrameLayer::corners(const QRectF& f) const {
    return {f.topLeft(), QPointF(f.right(), f.top()), QPointF(f.left(), f.bottom()), f.bottomRight()};
}

// A 100 x 80 frame with line width 3 grows by 2.5 per side to 105 x 85, giving arms of min(21, 17)
// = 17.
void IdentificationFrameLayer::setIdentificationFrame(const QRectF& frame) {
    const double a = m_lineWidth / 2 + 1;
    m_currentIdentificationFrame = frame.adjusted(-a, -a, a, a);
    const QRectF& f = m_currentIdentificationFrame;
    const double c = std::min(0.2 * f.width(), 0.2 * f.height());
    // Each bracket's arms point into the frame from its corner.
    const std::array<QPointF, 4> arms = {QPointF(c, c), QPointF(-c, c), QPointF(c, -c), QPointF(-c, -c)};
    const auto at = corners(f);
    for (std::size_t i = 0; i < 4; ++i) {
        QPainterPath path;
        path.moveTo(arms[i].x(), 0);
        path.lineTo(0, 0);
        path.lineTo(0, arms[i].y());
        m_brackets[i]->setPath(path);
        m_brackets[i]->setFrame({at[i], QSizeF()});
    }
}

void IdentificationFrameLayer::animateFlyInFromFrame(const QRectF& from, double duration,
                                                     std::function<void()> completion) {
    const auto start = corners(from);
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(duration);
    ui::Transaction::setTimingFunction(ui::TimingFunction::easeOut());
    ui::Transaction::setCompletionBlock(std::move(completion));
    for (std::size_t i = 0; i < 4; ++i) {
        auto fly = ui::Animation::basic(ui::keypath::frame, QRectF(start[i], QSizeF()),
                                        m_brackets[i]->frame(), duration);
        fly.timing = ui::TimingFunction::easeOut();
        m_brackets[i]->addAnimation(std::move(fly), "position");
    }
    ui::Transaction::commit();
}

// The blink sits on the parent layer, so the four brackets fade together. The flag keeps a
// repeated call from adding it again.
void IdentificationFrameLayer::startAnimatingIdentificationFrame() {
    if (m_animating) {
        return;
    }
    m_animating = true;
    auto blink = ui::Animation::basic(ui::keypath::opacity, 1.0, 0.0, 0.1);
    blink.timing = ui::TimingFunction::easeOut();
    blink.autoreverses = true;
    blink.repeatCount = ui::Animation::repeatForever;
    addAnimation(std::move(blink), blinkingKey);
}

// Clearing the flag lets a later start add the blink again.
void IdentificationFrameLayer::stopAnimatingIdentificationFrame() {
    m_animating = false;
    removeAnimation(blinkingKey);
}

} // namespace recognition
