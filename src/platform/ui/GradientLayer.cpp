/*
 * Fills the layer's rounded bounds with a linear gradient built anew on each paint, so the stored
 * unit points follow any size; every setter asks for a repaint.
 */
#include "platform/ui/GradientLayer.h"

#include "platform/ui/QtColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {

void GradientLayer::setColors(std::vector<foundation::Color> colors) {
    m_colors = std::move(colors);
    setNeedsDisplay();
}

void GradientLayer::setLocations(std::vector<double> locations) {
    m_locations = std::move(locations);
    setNeedsDisplay();
}

void GradientLayer::setStartPoint(const QPointF& point) {
    m_start = point;
    setNeedsDisplay();
}

void GradientLayer::setEndPoint(const QPointF& point) {
    m_end = point;
    setNeedsDisplay();
}

void GradientLayer::drawContent(QPainter& painter, const QRectF& bounds) const {
    if (m_colors.empty()) {
        return;
    }
    const auto at = [&](QPointF unit) {
        return QPointF(bounds.x() + unit.x() * bounds.width(), bounds.y() + unit.y() * bounds.height());
    };
    QLinearGradient gradient(at(m_start), at(m_end));
    // Locations count only when there is one for each colour; otherwise three colours fall at 0,
    // 0.5 and 1.
    const bool located = m_locations.size() == m_colors.size();
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        // A single colour sits at 0, which avoids dividing by zero.
        const double even = m_colors.size() == 1 ? 0.0 : static_cast<double>(i) / (m_colors.size() - 1);
        gradient.setColorAt(located ? m_locations[i] : even, toQColor(m_colors[i]));
    }
    // No more than half the shorter side: a radius of 30 in bounds of 100 by 20 becomes 10.
    const double r = std::min(cornerRadius(), std::min(bounds.width(), bounds.height()) / 2.0);
    QPainterPath shape;
    shape.addRoundedRect(bounds, r, r);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, gradient);
    painter.restore();
}

} // namespace ui
