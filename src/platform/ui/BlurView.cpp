#include "platform/ui/BlurView.h"

#include "platform/ui/Blur.h"
#include "platform/ui/Display.h"
#include "platform/ui/QtColor.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// The blur's radius in pixels of the low-resolution picture it is made from.
constexpr double pixelsPerBlurRadius = 6.0;
} // namespace

BlurView::BlurView(double blurRadius, foundation::Color tint) : m_blurRadius(blurRadius), m_tint(tint) {
    setName("blur");
    addBackdrop(layerPtr());
}

void BlurView::draw(QPainter& painter, const QRectF& bounds) const {
    const View* parent = superview();
    if (m_capturing || !parent || bounds.isEmpty()) {
        return;
    }
    // The picture under the pane, taken with a margin so that the blur near the edges also gathers what
    // lies just outside. A blur this wide hides all detail finer than a few points, so the picture is
    // taken at a low resolution, which keeps the pane cheap enough to paint on every frame.
    const double deviceScale = std::max(1.0, std::sqrt(std::abs(painter.deviceTransform().determinant())));
    const double scale = std::clamp(pixelsPerBlurRadius / std::max(1.0, m_blurRadius), 0.05, deviceScale);
    const double margin = std::ceil(m_blurRadius);
    const QRectF area = frame().adjusted(-margin, -margin, margin, margin);
    QImage under((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (under.isNull()) {
        return;
    }
    under.fill(Qt::black);
    m_capturing = true;
    {
        QPainter p(&under);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        parent->layer().renderInOwnCoordinates(p);
    }
    m_capturing = false;
    const QImage soft = blurred(under, m_blurRadius * scale);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(bounds);
    painter.drawImage(QRectF(QPointF(-margin, -margin), area.size()), soft);
    painter.fillRect(bounds, toQColor(m_tint));
    painter.restore();
}

} // namespace ui
