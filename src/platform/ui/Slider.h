#pragma once

#include "platform/ui/Control.h"

#include <QImage>
#include <map>

namespace ui {

// A horizontal slider: a thumb on a track between a minimum and a maximum value. Pressing on the track
// moves the thumb there and dragging moves it along; each change sends ValueChanged. The thumb is a white
// disc unless a picture is set for it (one per state, the normal state's standing in for the others).
class Slider : public Control {
public:
    static constexpr double thumbSide = 28.0;
    static constexpr double trackHeight = 4.0;

    double value() const { return m_value; }
    // Clamped to the range; sends nothing.
    void setValue(double value);
    double minimumValue() const { return m_minimumValue; }
    double maximumValue() const { return m_maximumValue; }
    // A range whose maximum is below its minimum is turned round; the value is clamped into it.
    void setRange(double minimum, double maximum);

    foundation::Color minimumTrackTintColor() const { return m_minimumTrackTint; }
    void setMinimumTrackTintColor(const foundation::Color& color);

    // The thumb's centre on the track for the current value, in the slider's points.
    QPointF thumbCentre() const;

    QImage thumbImage(unsigned state) const;
    void setThumbImage(const QImage& image, unsigned state = Normal);
    // The thumb's size: its picture's size in points, or the disc's.
    QSizeF drawnThumbSize() const;
    // Where the track is drawn for these bounds: between the thumb's end positions, trackHeight high,
    // centred.
    virtual QRectF trackRectForBounds(const QRectF& bounds) const;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    void follow(const Touch& touch);

    std::map<unsigned, QImage> m_thumbImages;
    double m_value{0.0};
    double m_minimumValue{0.0};
    double m_maximumValue{1.0};
    foundation::Color m_minimumTrackTint{0.0, 0.478, 1.0, 1.0};
};

} // namespace ui
