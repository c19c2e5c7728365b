#include "platform/ui/ImageView.h"

#include <QPaintDevice>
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
    // Qt's raster engine spreads a smoothly scaled picture over its thread pool, which for an icon costs far
    // more than the drawing (a pulsing icon is scaled on every frame). Unrotated, the picture is scaled
    // once to its size in device pixels and then copied.
    const QTransform device = painter.deviceTransform();
    if (device.type() <= QTransform::TxScale) {
        const QRect pixels = device.mapRect(target).toAlignedRect();
        if (pixels.isEmpty()) {
            painter.restore();
            return;
        }
        if (m_scaled.size() != pixels.size() || m_scaledFrom != m_image.cacheKey()) {
            m_scaled = m_image.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            m_scaledFrom = m_image.cacheKey();
        }
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        QImage copy = m_scaled;
        copy.setDevicePixelRatio(ratio);
        painter.resetTransform();
        painter.drawImage(QPointF(pixels.topLeft()) / ratio, copy);
    } else {
        painter.drawImage(target, m_image);
    }
    painter.restore();
}

} // namespace ui
