/*
 * Draws the checkbox with two shape layers, the tick above the container. Changes of size, shape
 * or line width rebuild both paths in updatePaths; changes of state or colour go through
 * updateColors. The tick's path is there even while the box is off, and only its missing stroke
 * colour hides it. A touch flips the state and sends ValueChanged, whereas setOn called from code
 * sends nothing.
 */
#include "controls/ZZCheckboxButton.h"

#include <QPainterPath>
#include <algorithm>

namespace {
constexpr foundation::Color disabledFill{0.5, 0.5, 0.5, 1.0};
}

std::optional<CheckBoxType> checkBoxTypeFromRaw(long raw) {
    // The range is tested before the cast, so the switch in updatePaths meets only named styles.
    if (raw < static_cast<long>(CheckBoxType::Circle) ||
        raw > static_cast<long>(CheckBoxType::RoundRectangle)) {
        return std::nullopt;
    }
    return static_cast<CheckBoxType>(raw);
}

ZZCheckboxButton::ZZCheckboxButton(const QRectF& frame) {
    setFrame(frame);
    // The tick is an open line; a fill would colour the triangle between its ends.
    m_checkLayer->setFillColor(std::nullopt);
    updateColors();
    updatePaths();
    layer().addSublayer(m_containerLayer);
    layer().addSublayer(m_checkLayer);
}

// A stroke lies half on each side of its path, so the square is inset by half the line width to
// keep the outline within the bounds. At 60 by 40 with a line of 2, s is 40 and x0 is 10, which
// gives a square of 38 at (11, 1).
QRectF ZZCheckboxButton::boxFrame() const {
    const double W = bounds().width();
    const double H = bounds().height();
    const double c = m_containerLineWidth;
    const double s = std::min(W, H);
    const double x0 = H < W ? (W - H) / 2.0 : 0.0;
    const double y0 = H >= W ? (H - W) / 2.0 : 0.0;
    return {x0 + c / 2.0, y0 + c / 2.0, s - c, s - c};
}

void ZZCheckboxButton::updatePaths() {
    const QRectF box = boxFrame();
    m_containerLayer->setFrame(bounds());
    m_containerLayer->setLineWidth(m_containerLineWidth);
    QPainterPath container;
    if (const auto type = checkBoxTypeFromRaw(m_checkBoxBorderStyle)) {
        switch (*type) {
        case CheckBoxType::Circle:
            container.addEllipse(box);
            break;
        case CheckBoxType::Rectangle:
            container.addRect(box);
            break;
        case CheckBoxType::RoundRectangle:
            container.addRoundedRect(box, m_cornerRadius, m_cornerRadius);
            break;
        }
    }
    m_containerLayer->setPath(container);

    m_checkLayer->setFrame(bounds());
    m_checkLayer->setLineWidth(m_checkLineWidth);
    const double c = m_containerLineWidth;
    // Another half line width inwards is the inner edge of the outline. The tick is laid out there
    // on a grid of 33 units: a square of 38 with a line of 2 leaves 36, so u is about 1.09 and the
    // tick scales with the box.
    const QRectF r = box.adjusted(c / 2.0, c / 2.0, -c / 2.0, -c / 2.0);
    const double u = r.width() / 33.0;
    QPainterPath tick;
    tick.moveTo(r.x() + 7 * u, r.y() + 18 * u);
    tick.lineTo(r.x() + 14 * u, r.y() + 25 * u);
    tick.lineTo(r.x() + 27 * u, r.y() + 10 * u);
    m_checkLayer->setPath(tick);
}

void ZZCheckboxButton::updateColors() {
    m_containerLayer->setStrokeColor(m_containerColor);
    if (m_on) {
        m_containerLayer->setFillColor(m_containerFillsOnToggleOn ? std::optional(m_containerColor)
                                                                  : std::nullopt);
        m_checkLayer->setStrokeColor(m_checkColor);
    } else {
        m_containerLayer->setFillColor(std::nullopt);
        m_checkLayer->setStrokeColor(std::nullopt);
    }
    // A disabled box stays grey whatever its state becomes, so that it always reads as disabled.
    if (!isEnabled()) {
        m_containerLayer->setFillColor(disabledFill);
    }
}

void ZZCheckboxButton::setCheckLineWidth(double width) {
    m_checkLineWidth = width;
    updatePaths();
}

void ZZCheckboxButton::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    updatePaths();
}

void ZZCheckboxButton::setContainerLineWidth(double width) {
    m_containerLineWidth = width;
    updatePaths();
}

void ZZCheckboxButton::setCheckBoxBorderStyle(long style) {
    m_checkBoxBorderStyle = style;
    updatePaths();
}

void ZZCheckboxButton::setCheckColor(const foundation::Color& color) {
    m_checkColor = color;
    updateColors();
}

void ZZCheckboxButton::setContainerColor(const foundation::Color& color) {
    m_containerColor = color;
    updateColors();
}

void ZZCheckboxButton::setContainerFillsOnToggleOn(bool fills) {
    m_containerFillsOnToggleOn = fills;
    updateColors();
}

void ZZCheckboxButton::setOn(bool on) {
    m_on = on;
    updateColors();
}

void ZZCheckboxButton::setEnabled(bool enabled) {
    ui::Control::setEnabled(enabled);
    updateColors();
}

void ZZCheckboxButton::layoutSubviews() {
    updatePaths();
}

void ZZCheckboxButton::touchesEnded(const ui::Touches& touches) {
    // Read before the plain control handles the release, which may end the tracking.
    const bool tracking = isTracking();
    ui::Control::touchesEnded(touches);
    if (!tracking || touches.empty()) {
        return;
    }
    const double d = touchAreaWidening;
    // Only the first touch counts. A box 40 wide accepts a release from x -80 to 120.
    if (bounds().adjusted(-d, -d, d, d).contains(touches.front()->locationIn(this))) {
        // The state changes first, so that receivers of ValueChanged read the new value.
        setOn(!m_on);
        sendActions(ui::ControlEvent::ValueChanged);
    }
}
