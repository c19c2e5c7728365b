/*
 * Draws the round thumb into an image and gives it to the plain slider, again whenever its colour
 * or size changes. The track's height is supplied through trackRectForBounds, and the upright form
 * is a rotation of the whole view.
 */
#include "controls/ZZCustomSlider.h"

#include "platform/ui/QtColor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {
double screenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}
} // namespace

// Built in code, the slider draws its thumb at once rather than waiting for an interface file to load it.
ZZCustomSlider::ZZCustomSlider(const QRectF& frame) {
    setFrame(frame);
    updateThumb();
}

void ZZCustomSlider::updateThumb() {
    const double scale = screenScale();
    // Rounded up so that the circle is not cut off: 31 points at a scale of 1.5 need 47 pixels. A
    // size of zero or less leaves the present thumb in place.
    const int pixels = static_cast<int>(std::ceil(m_thumbSize * scale));
    if (pixels <= 0) {
        return;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so that the circle below is drawn in points.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::toQColor(m_thumbColor));
    painter.drawEllipse(QRectF(0, 0, m_thumbSize, m_thumbSize));
    painter.end();
    setThumbImage(image, Normal);
    setThumbImage(image, Highlighted);
}

void ZZCustomSlider::setTrackLineWidth(double width) {
    m_trackLineWidth = width;
    setNeedsDisplay();
}

void ZZCustomSlider::setThumbColor(const foundation::Color& color) {
    m_thumbColor = color;
    updateThumb();
}

void ZZCustomSlider::setThumbSize(double size) {
    m_thumbSize = size;
    updateThumb();
}

void ZZCustomSlider::setVerticalSlider(bool vertical) {
    m_verticalSlider = vertical;
    // A negative angle turns counter-clockwise on screen, which brings the left end to the bottom.
    setTransform(vertical ? QTransform().rotate(-90) : QTransform());
}

QRectF ZZCustomSlider::trackRectForBounds(const QRectF& bounds) const {
    QRectF track = ui::Slider::trackRectForBounds(bounds);
    track.setHeight(m_trackLineWidth);
    return track;
}
