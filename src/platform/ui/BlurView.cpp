#include "platform/ui/BlurView.h"

#include "platform/ui/Blur.h"
#include "platform/ui/QtColor.h"

#include <QPainter>
#include <cmath>

namespace ui {

BlurView::BlurView(double blurRadius, foundation::Color tint) : m_blurRadius(blurRadius), m_tint(tint) {
    setName("blur");
}

void BlurView::draw(QPainter& painter, const QRectF& bounds) const {
    const View* parent = superview();
    if (m_capturing || !parent || bounds.isEmpty()) {
        return;
    }
    // The picture under the pane, taken at the painter's resolution with a margin, so that the blur
    // near the pane's edges also gathers what lies just outside it.
    const double scale = std::max(1.0, std::sqrt(std::abs(painter.deviceTransform().determinant())));
    const double margin = std::ceil(m_blurRadius);
    const QRectF area = frame().adjusted(-margin, -margin, margin, margin);
    QImage under((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (under.isNull()) {
        return;
    }
    under.fill(Qt::black);
    under.setDevicePixelRatio(scale);
    m_capturing = true;
    {
        QPainter p(&under);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft());
        parent->layer().renderInOwnCoordinates(p);
    }
    m_capturing = false;
    const QImage soft = blurred(under, m_blurRadius * scale);
    painter.save();
    painter.setClipRect(bounds);
    painter.drawImage(QPointF(-margin, -margin), soft);
    painter.fillRect(bounds, toQColor(m_tint));
    painter.restore();
}

} // namespace ui
