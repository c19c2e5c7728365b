#pragma once

#include "platform/media/FrameSource.h"
#include "platform/ui/Layer.h"

#include <QSizeF>
#include <atomic>
#include <memory>

namespace media {

// Shows a frame source's latest picture filling the layer without distortion (aspect fill: the picture's
// centre stays in view, its overflow is cut off) and exactly as the camera took it, never mirrored.
class CameraPreviewLayer final : public ui::Layer {
public:
    static std::shared_ptr<CameraPreviewLayer> make() { return std::make_shared<CameraPreviewLayer>(); }

    void setSource(std::shared_ptr<FrameSource> source);
    // Asks for a repaint with the source's latest frame; any thread. Requests made before the repaint
    // happens are one request.
    void frameDidArrive();

    // Where a point of a picture of `pictureSize`, given as fractions of its width and height from its top
    // left, is drawn in this layer.
    QPointF pointForCaptureDevicePointOfInterest(const QPointF& point, const QSizeF& pictureSize) const;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) const override;

private:
    QRectF pictureRect(const QSizeF& pictureSize) const;

    std::shared_ptr<FrameSource> m_source;
    std::shared_ptr<std::atomic<bool>> m_repaintPending{std::make_shared<std::atomic<bool>>(false)};
};

} // namespace media
