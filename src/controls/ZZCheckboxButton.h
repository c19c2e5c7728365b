#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ShapeLayer.h"

#include <optional>

// The shape of a checkbox's container.
enum class CheckBoxType { Circle = 0, Rectangle = 1, RoundRectangle = 2 };

// The style of that raw value, or none for a value outside 0..2.
std::optional<CheckBoxType> checkBoxTypeFromRaw(long raw);

// A checkbox: a container outline (circle, rectangle or rounded rectangle) in the largest centred square,
// with a tick while it is on. A touch released within 80 points of the control toggles it and sends
// ValueChanged; one released farther away changes nothing. A disabled checkbox takes no touches and shows a
// grey container, its tick as it was.
class ZZCheckboxButton : public ui::Control {
public:
    // How far outside its bounds a released touch still toggles the checkbox.
    static constexpr double touchAreaWidening = 80.0;

    explicit ZZCheckboxButton(const QRectF& frame = {});

    double checkLineWidth() const { return m_checkLineWidth; }
    void setCheckLineWidth(double width);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    foundation::Color checkColor() const { return m_checkColor; }
    void setCheckColor(const foundation::Color& color);
    double containerLineWidth() const { return m_containerLineWidth; }
    void setContainerLineWidth(double width);
    foundation::Color containerColor() const { return m_containerColor; }
    void setContainerColor(const foundation::Color& color);
    // The raw value of a CheckBoxType; a value outside 0..2 draws no container, only the tick.
    long checkBoxBorderStyle() const { return m_checkBoxBorderStyle; }
    void setCheckBoxBorderStyle(long style);
    bool containerFillsOnToggleOn() const { return m_containerFillsOnToggleOn; }
    void setContainerFillsOnToggleOn(bool fills);
    bool on() const { return m_on; }
    void setOn(bool on);

    const ui::ShapeLayer& containerLayer() const { return *m_containerLayer; }
    const ui::ShapeLayer& checkLayer() const { return *m_checkLayer; }
    // The square the container is drawn in.
    QRectF boxFrame() const;

    void setEnabled(bool enabled) override;
    void layoutSubviews() override;
    void touchesEnded(const ui::Touches& touches) override;

private:
    void updatePaths();
    void updateColors();

    double m_checkLineWidth{2.0};
    double m_cornerRadius{2.0};
    foundation::Color m_checkColor{0.0, 0.0, 0.0, 1.0};
    double m_containerLineWidth{2.0};
    foundation::Color m_containerColor{0.0, 0.0, 0.0, 1.0};
    long m_checkBoxBorderStyle{static_cast<long>(CheckBoxType::RoundRectangle)};
    bool m_containerFillsOnToggleOn{false};
    bool m_on{false};
    std::shared_ptr<ui::ShapeLayer> m_containerLayer{ui::ShapeLayer::make()};
    std::shared_ptr<ui::ShapeLayer> m_checkLayer{ui::ShapeLayer::make()};
};
