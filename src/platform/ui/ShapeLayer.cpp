/*
 * Draws a path with an optional fill and an optional, possibly dashed, outline. The setters store
 * a value and ask for a redraw; drawContent reads the stored values, except the dash phase, which
 * comes from a running animation when there is one.
 */
#include "platform/ui/ShapeLayer.h"

#include "platform/ui/QtColor.h"

#include <QPainter>

namespace ui {

void ShapeLayer::setPath(const QPainterPath& path) {
    m_path = path;
    setNeedsDisplay();
}

void ShapeLayer::setFillColor(std::optional<foundation::Color> color) {
    m_fillColor = color;
    setNeedsDisplay();
}

void ShapeLayer::setStrokeColor(std::optional<foundation::Color> color) {
    m_strokeColor = color;
    setNeedsDisplay();
}

void ShapeLayer::setLineWidth(double width) {
    m_lineWidth = width;
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern) {
    m_lineDashPattern = std::move(pattern);
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPhase(double phase) {
    m_lineDashPhase = phase;
    setNeedsDisplay();
}

double ShapeLayer::presentedLineDashPhase() const {
    const auto v = runningValue(keypath::lineDashPhase);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : m_lineDashPhase;
}

void ShapeLayer::drawContent(QPainter& painter, const QRectF&) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill goes first so the outline lies on top.
    if (m_fillColor && m_fillColor->a > 0.0) {
        painter.fillPath(m_path, toQColor(*m_fillColor));
    }
    // A zero width is skipped since Qt would still draw a hairline for it and the dash lengths
    // below are divided by it.
    if (m_strokeColor && m_strokeColor->a > 0.0 && m_lineWidth > 0.0) {
        QPen pen(toQColor(*m_strokeColor), m_lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        // Qt measures dashes in pen widths.
        if (m_lineDashPattern.size() >= 2) {
            QList<qreal> dashes;
            for (double length : m_lineDashPattern) {
                // A 6 point dash with a 2 point pen becomes 3.
                dashes.append(length / m_lineWidth);
            }
            pen.setDashPattern(dashes);
            pen.setDashOffset(presentedLineDashPhase() / m_lineWidth);
        }
        painter.strokePath(m_path, pen);
    }
    painter.restore();
}

} // namespace ui
