/*
 * Paints the source's newest frame over the layer and folds repaint requests from any thread into
 * one main-loop task. A request carries no picture: drawContent() fetches the latest frame when it
 * paints. Painting and point conversion both use pictureRect(), so they agree on where the picture
 * lies.
 */
#include "platform/media/CameraPreviewLayer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/media/QImageFrames.h"
#include "platform/ui/Display.h"

#include <QPainter>

namespace media {

void CameraPreviewLayer::setSource(std::shared_ptr<FrameSource> source) {
    m_source = std::move(source);
    setNeedsDisplay();
}

void CameraPreviewLayer::frameDidArrive() {
    // Only the call that turns the flag from false to true posts a task.
    if (m_repaintPending->exchange(true)) {
        return;
    }
    // The task holds the flag, not the layer, so it can run after the layer is gone. It clears the
    // flag before invalidating, so a frame arriving from then on asks again.
    foundation::RunLoop::main().post([pending = m_repaintPending] {
        *pending = false;
        ui::invalidateDisplay();
    });
}

QRectF CameraPreviewLayer::pictureRect(const QSizeF& pictureSize) const {
    const QRectF b = bounds();
    if (pictureSize.isEmpty()) {
        return b;
    }
    // A 400 x 200 picture in a 100 x 100 layer at the origin is drawn 200 x 100 from x = 50 - 100
    // = -50.
    const QSizeF drawn = pictureSize.scaled(b.size(), Qt::KeepAspectRatioByExpanding);
    return {b.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn};
}

QPointF CameraPreviewLayer::pointForCaptureDevicePointOfInterest(const QPointF& point,
                                                                 const QSizeF& pictureSize) const {
    const QRectF drawn = pictureRect(pictureSize);
    return {drawn.x() + point.x() * drawn.width(), drawn.y() + point.y() * drawn.height()};
}

void CameraPreviewLayer::drawContent(QPainter& painter, const QRectF& bounds) const {
    if (!m_source) {
        return;
    }
    const VideoFrame frame = m_source->latestFrame();
    if (!frame.image) {
        return;
    }
    const QImage picture = qImageView(*frame.image);
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(picture.size()), picture);
    painter.restore();
}

} // namespace media
