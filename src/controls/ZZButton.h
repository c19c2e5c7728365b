#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayer.h"

#include <array>

// A button drawn as a raised key: a front face, a darker back face showing as a thick lower-right edge
// with three diagonal lines, the title in a text layer and an optional picture at the left. Tracking,
// highlighting and actions are the plain button's; pressing plays a short bounce.
class ZZButton : public ui::Button {
public:
    static constexpr double MIN_FONT_SIZE = 9.0;

    explicit ZZButton(const QRectF& frame = {});

    void setTitle(const std::optional<std::string>& title, unsigned state = Normal) override;
    void setTitleColor(const std::optional<foundation::Color>& color, unsigned state = Normal) override;
    // Both set the one picture of the key, whatever the state; the plain button's images stay unset.
    void setImage(const QImage& image, unsigned state = Normal) override;
    void setBackgroundImage(const QImage& image, unsigned state = Normal) override;
    std::optional<foundation::Color> backgroundColor() const override { return m_backgroundColor; }
    void setBackgroundColor(std::optional<foundation::Color> color) override;

    double borderLineWidth() const { return m_borderLineWidth; }
    void setBorderLineWidth(double width);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    const QImage& buttonImage() const { return m_buttonImage; }
    void setButtonImage(const QImage& image);

    const ui::TextLayer& textLayer() const { return *m_textLayer; }
    const ui::Layer& frontLayer() const { return *m_frontLayer; }
    const ui::Layer& backLayer() const { return *m_backLayer; }
    const ui::Layer& imageLayer() const { return *m_imageLayer; }

    void layoutSubviews() override;
    void touchesBegan(const ui::Touches& touches) override;

private:
    void configView();
    void applyColors();
    void fitTitle(double initialSize);

    std::shared_ptr<ui::Layer> m_backLayer{ui::Layer::make()};
    std::shared_ptr<ui::Layer> m_frontLayer{ui::Layer::make()};
    std::shared_ptr<ui::TextLayer> m_textLayer{ui::TextLayer::make()};
    std::shared_ptr<ui::Layer> m_imageLayer{ui::Layer::make()};
    std::array<std::shared_ptr<ui::ShapeLayer>, 3> m_backLineDecorationLayer{
        ui::ShapeLayer::make(), ui::ShapeLayer::make(), ui::ShapeLayer::make()};
    QImage m_buttonImage;
    std::optional<foundation::Color> m_backgroundColor;
    double m_borderLineWidth{3.0};
    double m_fontSize{18.0};
};
