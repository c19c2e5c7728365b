#pragma once

#include "platform/ui/Layer.h"

#include <QPainterPath>
#include <vector>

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
    // Lengths of alternating drawn and skipped stretches of the stroke, in points; empty draws it whole.
    const std::vector<double>& lineDashPattern() const { return m_lineDashPattern; }
    void setLineDashPattern(std::vector<double> pattern);
    // How far into the pattern the stroke starts, in points; animatable (keypath::lineDashPhase).
    double lineDashPhase() const { return m_lineDashPhase; }
    void setLineDashPhase(double phase);
    double presentedLineDashPhase() const;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) const override;

private:
    QPainterPath m_path;
    std::optional<foundation::Color> m_fillColor{foundation::Color{0, 0, 0, 1}};
    std::optional<foundation::Color> m_strokeColor;
    double m_lineWidth{1.0};
    std::vector<double> m_lineDashPattern;
    double m_lineDashPhase{0.0};
};

} // namespace ui
