#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TextLayer.h"

// A plain button with a small round badge just beyond its top right corner, for a count such as the
// credits left. An empty text hides the badge; while badgeTextHidden is set new texts are ignored.
class ZZButtonWithBadge : public ui::Button {
public:
    static constexpr double badgeSide = 16.0;
    static constexpr double badgeFontSize = 14.0;
    static constexpr double disabledBadgeOpacity = 0.25;

    explicit ZZButtonWithBadge(const QRectF& frame = {}, Type type = Type::Custom);

    bool badgeTextHidden() const { return m_badgeTextHidden; }
    void setBadgeTextHidden(bool hidden);
    const std::optional<std::string>& badgeText() const { return m_badgeText; }
    void setBadgeText(std::optional<std::string> text);
    foundation::Color badgeTextColor() const { return m_badgeTextColor; }
    void setBadgeTextColor(const foundation::Color& color);
    foundation::Color badgeBackgroundColor() const { return m_badgeBackgroundColor; }
    void setBadgeBackgroundColor(const foundation::Color& color);

    void setEnabled(bool enabled) override;
    void layoutSubviews() override;

    const ui::TextLayer& badgeLayer() const { return *m_badgeTextLayer; }

private:
    void updateBadge();

    std::shared_ptr<ui::TextLayer> m_badgeTextLayer{ui::TextLayer::make()};
    bool m_badgeTextHidden{false};
    std::optional<std::string> m_badgeText;
    foundation::Color m_badgeTextColor{0, 0, 0, 1};
    foundation::Color m_badgeBackgroundColor{0.8, 0.8, 0.8, 0.9};
};
