/*
 * Keeps a value within a range, turns it into a thumb position for drawing, and turns a touch's
 * position back into a value. Both directions share one geometry: the thumb's centre travels
 * between points half a thumb width in from each edge. A touch goes through the base control
 * first; while that is tracking, follow() converts the position, stores the value and reports the
 * change.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/QtColor.h"

#include <QPainter>
#include <algorithm>

namespace ui {

void Slider::setValue(double value) {
    m_value = std::clamp(value, m_minimumValue, m_maximumValue);
    setNeedsDisplay();
}

void Slider::setRange(double minimum, double maximum) {
    m_minimumValue = std::min(minimum, maximum);
    m_maximumValue = std::max(minimum, maximum);
    // Both limits must be stored first, since setValue() clamps against them: 0.8 becomes 0.5
    // under a range of 0 to 0.5.
    setValue(m_value);
}

void Slider::setMinimumTrackTintColor(const foundation::Color& color) {
    m_minimumTrackTint = color;
    setNeedsDisplay();
}

QImage Slider::thumbImage(unsigned state) const {
    if (const auto it = m_thumbImages.find(state); it != m_thumbImages.end()) {
        return it->second;
    }
    const auto normal = m_thumbImages.find(Normal);
    return normal != m_thumbImages.end() ? normal->second : QImage();
}

void Slider::setThumbImage(const QImage& image, unsigned state) {
    m_thumbImages[state] = image;
    setNeedsDisplay();
}

// Measured from the normal picture whatever the state, so a press that swaps pictures does not
// shift the thumb's travel; draw() scales the other pictures to this size.
QSizeF Slider::drawnThumbSize() const {
    const QImage image = thumbImage(Normal);
    if (image.isNull()) {
        return {thumbSide, thumbSide};
    }
    // Pixels to points: 56 pixels at a ratio of 2 make 28 points.
    return QSizeF(image.size()) / image.devicePixelRatio();
}

QRectF Slider::trackRectForBounds(const QRectF& bounds) const {
    const double side = drawnThumbSize().width();
    return {side / 2, bounds.height() / 2 - trackHeight / 2, std::max(0.0, bounds.width() - side),
            trackHeight};
}

QPointF Slider::thumbCentre() const {
    const QRectF b = bounds();
    const double side = drawnThumbSize().width();
    const double span = m_maximumValue - m_minimumValue;
    // An empty range would divide by zero, so the thumb rests at the left end. For 2.5 in 0 to 10,
    // a width of 228 and a 28-point thumb, the centre is at 14 + 0.25 * 200 = 64.
    const double f = span > 0 ? (m_value - m_minimumValue) / span : 0.0;
    const double travel = std::max(0.0, b.width() - side);
    return {side / 2 + f * travel, b.height() / 2};
}

// The inverse of thumbCentre(). A finger beyond either end is held to that end's value.
void Slider::follow(const Touch& touch) {
    const double side = drawnThumbSize().width();
    const double travel = std::max(0.0, bounds().width() - side);
    const double f =
        travel > 0 ? std::clamp((touch.locationIn(this).x() - side / 2) / travel, 0.0, 1.0) : 0.0;
    const double next = m_minimumValue + f * (m_maximumValue - m_minimumValue);
    // Dragging on past an end leaves the value as it is and sends no action.
    if (next != m_value) {
        setValue(next);
        sendActions(ControlEvent::ValueChanged);
    }
}

void Slider::touchesBegan(const Touches& touches) {
    Control::touchesBegan(touches);
    if (isTracking() && !touches.empty()) {
        follow(*touches.front());
    }
}

void Slider::touchesMoved(const Touches& touches) {
    Control::touchesMoved(touches);
    if (isTracking() && !touches.empty()) {
        follow(*touches.front());
    }
}

void Slider::draw(QPainter& painter, const QRectF& bounds) const {
    const QPointF thumb = thumbCentre();
    const QRectF track = trackRectForBounds(bounds);
    const double round = track.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawRoundedRect(track, round, round);
    painter.setBrush(toQColor(m_minimumTrackTint));
    painter.drawRoundedRect(
        QRectF(track.x(), track.y(), std::max(0.0, thumb.x() - track.x()), track.height()), round, round);
    const QImage image = thumbImage(state());
    if (!image.isNull()) {
        const QSizeF size = drawnThumbSize();
        painter.drawImage(QRectF(thumb - QPointF(size.width() / 2, size.height() / 2), size), image);
    } else {
        painter.setBrush(QColor(255, 255, 255));
        painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
        painter.drawEllipse(thumb, thumbSide / 2, thumbSide / 2);
    }
    painter.restore();
}

} // namespace ui
