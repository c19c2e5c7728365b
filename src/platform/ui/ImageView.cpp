#include "platform/ui/ImageView.h"

#include <QPainter>

namespace ui {

void ImageView::setImage(const QImage& image) {
    m_image = image;
    setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode) {
    m_mode = mode;
    setNeedsDisplay();
}

QSizeF ImageView::intrinsicContentSize() const {
    return m_image.isNull() ? QSizeF(-1.0, -1.0) : m_image.deviceIndependentSize();
}

void ImageView::draw(QPainter& painter, const QRectF& bounds) const {
    if (m_image.isNull()) {
        return;
    }
    const QSizeF natural = m_image.deviceIndependentSize();
    QSizeF size = bounds.size();
    if (m_mode == ContentMode::AspectFit) {
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
    } else if (m_mode == ContentMode::AspectFill) {
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    } else if (m_mode == ContentMode::Center) {
        size = natural;
    }
    const QRectF target(bounds.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_mode == ContentMode::AspectFill) {
        painter.setClipRect(bounds);
    }
    painter.drawImage(target, m_image);
    painter.restore();
}

} // namespace ui
