#pragma once

#include "platform/ui/Slider.h"

// A slider with a track of a set height and a round thumb of a set colour and diameter, optionally turned
// upright (its minimum at the bottom). The value handling is the plain slider's.
class ZZCustomSlider : public ui::Slider {
public:
    explicit ZZCustomSlider(const QRectF& frame = {});

    double trackLineWidth() const { return m_trackLineWidth; }
    void setTrackLineWidth(double width);
    foundation::Color thumbColor() const { return m_thumbColor; }
    void setThumbColor(const foundation::Color& color);
    double thumbSize() const { return m_thumbSize; }
    void setThumbSize(double size);
    bool verticalSlider() const { return m_verticalSlider; }
    void setVerticalSlider(bool vertical);

    // The plain track rectangle with its height replaced by the track line width.
    QRectF trackRectForBounds(const QRectF& bounds) const override;

private:
    void updateThumb();

    double m_trackLineWidth{4.0};
    foundation::Color m_thumbColor{1.0, 1.0, 1.0, 1.0};
    double m_thumbSize{31.0};
    bool m_verticalSlider{false};
};
