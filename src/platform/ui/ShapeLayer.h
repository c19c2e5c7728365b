#pragma once

#include "platform/ui/Layer.h"

#include <QPainterPath>

namespace ui {

// Fills and strokes one path in the layer's coordinates. The fill is opaque black until set otherwise.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make() { return std::make_shared<ShapeLayer>(); }

    const QPainterPath& path() const { return m_path; }
    void setPath(const QPainterPath& path);
    std::optional<foundation::Color> fillColor() const { return m_fillColor; }
    void setFillColor(std::optional<foundation::Color> color);
    std::optional<foundation::Color> strokeColor() const { return m_strokeColor; }
    void setStrokeColor(std::optional<foundation::Color> color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) const override;

private:
    QPainterPath m_path;
    std::optional<foundation::Color> m_fillColor{foundation::Color{0, 0, 0, 1}};
    std::optional<foundation::Color> m_strokeColor;
    double m_lineWidth{1.0};
};

} // namespace ui
