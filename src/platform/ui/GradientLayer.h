#pragma once

#include "platform/ui/Layer.h"

namespace ui {

// An axial gradient over the layer's bounds; start and end points are in unit coordinates of the bounds
// (top centre to bottom centre unless set). Without locations the colours are spread evenly.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make() { return std::make_shared<GradientLayer>(); }

    void setColors(std::vector<foundation::Color> colors);
    const std::vector<foundation::Color>& colors() const { return m_colors; }
    void setLocations(std::vector<double> locations);
    void setStartPoint(const QPointF& point);
    void setEndPoint(const QPointF& point);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) const override;

private:
    std::vector<foundation::Color> m_colors;
    std::vector<double> m_locations;
    QPointF m_start{0.5, 0.0};
    QPointF m_end{0.5, 1.0};
};

} // namespace ui
