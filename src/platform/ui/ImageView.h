#pragma once

#include "platform/ui/View.h"

#include <QImage>

namespace ui {

enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

// Shows one picture in its bounds. Its natural size is the picture's size in points.
class ImageView : public View {
public:
    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    QSizeF intrinsicContentSize() const override;

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    QImage m_image;
    ContentMode m_mode{ContentMode::ScaleToFill};
    // The picture at the size it was last drawn at, in device pixels.
    mutable QImage m_scaled;
    mutable qint64 m_scaledFrom{0};
};

} // namespace ui
