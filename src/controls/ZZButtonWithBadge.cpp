/*
 * Keeps the badge in one text layer added to the plain button's layer. A new text goes through
 * updateBadge, which shows the layer with a pop or hides it when there is nothing to show. Colours
 * go straight to the layer, and layout places and rounds it.
 */
#include "controls/ZZButtonWithBadge.h"

namespace {
const std::string popKey = "ANIM_SCALING";
}

ZZButtonWithBadge::ZZButtonWithBadge(const QRectF& frame, Type type) : ui::Button(type) {
    setFrame(frame);
    m_badgeTextLayer->setString(m_badgeText);
    m_badgeTextLayer->setForegroundColor(m_badgeTextColor);
    m_badgeTextLayer->setBackgroundColor(m_badgeBackgroundColor);
    layer().addSublayer(m_badgeTextLayer);
    setBadgeText(m_badgeText);
    m_badgeTextLayer->setFontSize(badgeFontSize);
}

void ZZButtonWithBadge::setBadgeText(std::optional<std::string> text) {
    m_badgeText = std::move(text);
    updateBadge();
}

void ZZButtonWithBadge::setBadgeTextHidden(bool hidden) {
    m_badgeTextHidden = hidden;
    m_badgeTextLayer->setHidden(hidden);
}

void ZZButtonWithBadge::setBadgeTextColor(const foundation::Color& color) {
    m_badgeTextColor = color;
    m_badgeTextLayer->setForegroundColor(color);
}

void ZZButtonWithBadge::setBadgeBackgroundColor(const foundation::Color& color) {
    m_badgeBackgroundColor = color;
    m_badgeTextLayer->setBackgroundColor(color);
}

void ZZButtonWithBadge::updateBadge() {
    // The new text is already stored, so badgeText() returns it although the layer is left
    // untouched.
    if (m_badgeTextHidden) {
        return;
    }
    m_badgeTextLayer->setString(m_badgeText);
    if (m_badgeText && !m_badgeText->empty()) {
        m_badgeTextLayer->setHidden(false);
        auto pop = ui::Animation::keyframes(ui::keypath::scale, {0.9, 1.3, 1.1, 0.95, 1.05, 1.0}, 0.4);
        pop.timing = ui::TimingFunction::easeOut();
        m_badgeTextLayer->addAnimation(std::move(pop), popKey);
    } else {
        m_badgeTextLayer->setHidden(true);
    }
}

void ZZButtonWithBadge::setEnabled(bool enabled) {
    ui::Button::setEnabled(enabled);
    // Fades the badge layer alone; the rest of the disabled look is left to the plain button.
    m_badgeTextLayer->setOpacity(enabled ? 1.0 : disabledBadgeOpacity);
}

void ZZButtonWithBadge::layoutSubviews() {
    ui::Button::layoutSubviews();
    // The badge's left edge lies on the button's right edge, so it sits wholly outside the bounds.
    // A radius of 8 on a side of 16 makes it a circle.
    m_badgeTextLayer->setFrame({bounds().width(), 0.0, badgeSide, badgeSide});
    m_badgeTextLayer->setCornerRadius(badgeSide / 2.0);
    m_badgeTextLayer->setMasksToBounds(true);
    m_badgeTextLayer->setAlignment(ui::TextAlignment::Center);
}
