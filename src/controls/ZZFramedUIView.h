#pragma once

#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

#include <array>

// A panel with a bevelled frame: four filled strips along its edges, lighter and darker than its
// background, so that it looks raised (light top and left) or dented (the other way round). Without a
// background colour the bevel is light and dark grey.
class ZZFramedUIView : public ui::View {
public:
    enum Side { Left, Right, Top, Bottom };

    explicit ZZFramedUIView(const QRectF& frame = {});

    bool isDented() const { return m_isDented; }
    void setIsDented(bool dented);
    double borderLineWidth() const { return m_borderLineWidth; }
    void setBorderLineWidth(double width);
    bool borderFramed(Side side) const { return !m_strips[side]->isHidden(); }
    void setBorderFramed(Side side, bool framed);

    void setBackgroundColor(std::optional<foundation::Color> color) override;
    void layoutSubviews() override;

    const ui::ShapeLayer& strip(Side side) const { return *m_strips[side]; }

private:
    void updateColors();
    void updateShapes();

    std::array<std::shared_ptr<ui::ShapeLayer>, 4> m_strips{ui::ShapeLayer::make(), ui::ShapeLayer::make(),
                                                            ui::ShapeLayer::make(), ui::ShapeLayer::make()};
    bool m_isDented{false};
    double m_borderLineWidth{3.0};
};
