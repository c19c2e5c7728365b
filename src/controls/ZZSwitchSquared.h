#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/TextLayer.h"

#include <string>

// A two-state switch: a coloured track with a text on each side ("ON" on the left track, "OFF" on the
// right) and a square, gradient-filled thumb at the right end when on and the left end when off. A tap
// toggles it with a haptic tick and sends ValueChanged; a change glides for 0.25 s. Every setter applies
// the look at once.
class ZZSwitchSquared : public ui::Control {
public:
    static constexpr double glideDuration = 0.25;

    explicit ZZSwitchSquared(const QRectF& frame = {});

    bool isOn() const { return m_isOn; }
    // A different value glides to its place; the same value does nothing. Sends nothing.
    void setIsOn(bool on);
    const std::string& leftLabel() const { return m_leftLabel; }
    void setLeftLabel(std::string text);
    const std::string& rightLabel() const { return m_rightLabel; }
    void setRightLabel(std::string text);
    foundation::Color thumbColorStart() const { return m_thumbColorStart; }
    void setThumbColorStart(const foundation::Color& color);
    foundation::Color thumbColorEnd() const { return m_thumbColorEnd; }
    void setThumbColorEnd(const foundation::Color& color);
    foundation::Color labelTextColor() const { return m_labelTextColor; }
    void setLabelTextColor(const foundation::Color& color);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    foundation::Color trackColorLeft() const { return m_trackColorLeft; }
    void setTrackColorLeft(const foundation::Color& color);
    foundation::Color trackColorRight() const { return m_trackColorRight; }
    void setTrackColorRight(const foundation::Color& color);

    const ui::Layer& leftTrackLayer() const { return *m_leftTrackLayer; }
    const ui::Layer& rightTrackLayer() const { return *m_rightTrackLayer; }
    const ui::GradientLayer& thumbLayer() const { return *m_thumbLayer; }
    const ui::TextLayer& leftLabelTextLayer() const { return *m_leftLabelTextLayer; }
    const ui::TextLayer& rightLabelTextLayer() const { return *m_rightLabelTextLayer; }

    void layoutSubviews() override;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    QSizeF intrinsicContentSize() const override { return {77.5, 31.0}; }

private:
    void setUp();
    void layOut();
    void tapped();

    bool m_isOn{false};
    std::string m_rightLabel{"OFF"};
    std::string m_leftLabel{"ON"};
    foundation::Color m_thumbColorStart{0.5, 0.5, 0.5, 1.0};
    foundation::Color m_thumbColorEnd{0.2, 0.2, 0.2, 1.0};
    foundation::Color m_labelTextColor{1.0, 1.0, 1.0, 1.0};
    int m_fontSize{16};
    foundation::Color m_trackColorLeft{foundation::Color::fromRGBA255(52, 199, 89)};
    foundation::Color m_trackColorRight{foundation::Color::fromRGBA255(0, 122, 255)};
    std::shared_ptr<ui::Layer> m_leftTrackLayer{ui::Layer::make()};
    std::shared_ptr<ui::Layer> m_rightTrackLayer{ui::Layer::make()};
    std::shared_ptr<ui::GradientLayer> m_thumbLayer{ui::GradientLayer::make()};
    std::shared_ptr<ui::TextLayer> m_leftLabelTextLayer{ui::TextLayer::make()};
    std::shared_ptr<ui::TextLayer> m_rightLabelTextLayer{ui::TextLayer::make()};
};
