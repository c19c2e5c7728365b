#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFont>
#include <QImage>
#include <optional>
#include <string>

// A picture over a line of text, with a small round badge at the top right. It fires TouchUpInside at the
// end of a short press animation that starts when the finger lands, wherever the finger goes afterwards,
// and sends no other touch event. Disabled, it takes no touches and dims itself: text at half alpha, the
// picture grey and lightened, the badge faded.
//
// Layout: the picture is a square as high as the picture's point height (24 points without one), shrunk
// to what the width less 8 and the height less the label leave, never below 12; it sits 2 points from the
// top, centred. The label, as high as its font size plus 3, follows after the padding, across the width.
class ZZImageTextButton : public ui::Control {
public:
    static constexpr double IMAGE_SIZE_EXPECTED = 24.0;
    static constexpr double pressDuration = 0.15;

    explicit ZZImageTextButton(const QRectF& frame = {});

    const std::optional<QImage>& image() const { return m_image; }
    void setImage(std::optional<QImage> image);
    const std::optional<std::string>& text() const { return m_text; }
    void setText(std::optional<std::string> text);
    const std::optional<std::string>& badgeText() const { return m_badgeText; }
    void setBadgeText(std::optional<std::string> text, bool animated = false);
    bool badgeTextHidden() const { return m_badgeTextHidden; }
    void setBadgeTextHidden(bool hidden);
    foundation::Color badgeBackgroundColor() const { return m_badgeBackgroundColor; }
    void setBadgeBackgroundColor(const foundation::Color& color);
    foundation::Color badgeTextColor() const { return m_badgeTextColor; }
    void setBadgeTextColor(const foundation::Color& color);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    const QFont& font() const { return m_labelView->font(); }
    void setFont(const QFont& font);
    const std::optional<foundation::Color>& textColor() const { return m_textColor; }
    void setTextColor(std::optional<foundation::Color> color);
    double paddingBetweenImageText() const { return m_paddingBetweenImageText; }
    void setPaddingBetweenImageText(double padding);

    const ui::ImageView& imageView() const { return *m_imageView; }
    const ui::Label& labelView() const { return *m_labelView; }
    const ui::Label& badgeLabelView() const { return *m_badgeLabelView; }

    void setEnabled(bool enabled) override;
    void layoutSubviews() override;
    QSizeF intrinsicContentSize() const override;
    void touchesBegan(const ui::Touches& touches) override;

private:
    void updateBadge();
    void applyEnabledLook();

    std::shared_ptr<ui::ImageView> m_imageView{std::make_shared<ui::ImageView>()};
    std::shared_ptr<ui::Label> m_labelView{std::make_shared<ui::Label>()};
    std::shared_ptr<ui::Label> m_badgeLabelView{std::make_shared<ui::Label>()};
    bool m_badgeTextHidden{false};
    std::optional<QImage> m_image;
    std::optional<std::string> m_text;
    std::optional<std::string> m_badgeText;
    foundation::Color m_badgeBackgroundColor{0.0, 0.3, 0.4, 1.0};
    foundation::Color m_badgeTextColor{1.0, 1.0, 1.0, 1.0};
    double m_fontSize{12.0};
    std::optional<foundation::Color> m_textColor;
    double m_paddingBetweenImageText{3.0};
    double m_imageHeight{IMAGE_SIZE_EXPECTED};
    double m_labelHeight{12.0};
};
