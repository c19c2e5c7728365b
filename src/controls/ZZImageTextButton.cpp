/*
 * Composes the button from an image view, a label and a badge label as subviews. Setters keep the
 * original values; applyEnabledLook derives the enabled or dimmed look from them, and
 * layoutSubviews computes the frames and the badge's font. A touch starts a short bounce, and the
 * action is sent when that animation completes.
 */
#include "controls/ZZImageTextButton.h"

#include "controls/FontSizeUtility.h"
#include "controls/ImageEffects.h"
#include "controls/InterfaceFonts.h"
#include "platform/ui/Font.h"
#include "platform/ui/Transaction.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {
constexpr double minimumImageSide = 12.0;
constexpr double imageInset = 4.0;
constexpr double imageTop = 2.0;
constexpr double labelBottom = 2.0;
constexpr double disabledTextAlpha = 0.5;
constexpr double disabledBadgeAlpha = 0.3;

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}
} // namespace

ZZImageTextButton::ZZImageTextButton(const QRectF& frame) {
    // Has to come before the first layout, where the badge's text is fitted in a font looked up by
    // name.
    installInterfaceFontMaker();
    setFrame(frame);
    m_imageView->setContentMode(ui::ContentMode::AspectFit);
    m_labelView->setFont(ui::systemFont(m_fontSize));
    m_labelView->setAlignment(ui::TextAlignment::Center);
    m_labelView->setAdjustsFontSizeToFitWidth(true);
    m_badgeLabelView->setAlignment(ui::TextAlignment::Center);
    m_badgeLabelView->setTextColor(m_badgeTextColor);
    m_badgeLabelView->setBackgroundColor(m_badgeBackgroundColor);
    m_badgeLabelView->layer().setBorderWidth(0.0);
    m_badgeLabelView->setHidden(!hasText(m_badgeText));
    for (const auto& view :
         {std::static_pointer_cast<ui::View>(m_imageView), std::static_pointer_cast<ui::View>(m_labelView),
          std::static_pointer_cast<ui::View>(m_badgeLabelView)}) {
        // The subviews take no touches, so a press on the picture or a label reaches the button
        // itself.
        view->setUserInteractionEnabled(false);
        addSubview(view);
    }
}

void ZZImageTextButton::setImage(std::optional<QImage> image) {
    m_image = std::move(image);
    // The height is in points: 80 pixels at a ratio of 2 count as 40. Layout uses it as the upper
    // limit for the image's side.
    m_imageHeight = m_image ? m_image->height() / m_image->devicePixelRatio() : IMAGE_SIZE_EXPECTED;
    applyEnabledLook();
    setNeedsLayout();
}

void ZZImageTextButton::setText(std::optional<std::string> text) {
    m_text = std::move(text);
    m_labelView->setText(m_text.value_or(""));
}

void ZZImageTextButton::setBadgeText(std::optional<std::string> text, bool animated) {
    m_badgeText = std::move(text);
    updateBadge();
    if (animated) {
        auto pop = ui::Animation::keyframes(ui::keypath::scale, {0.9, 1.3, 1.1, 0.95, 1.05, 1.0}, 0.5);
        pop.timing = ui::TimingFunction::easeOut();
        m_badgeLabelView->layer().addAnimation(std::move(pop));
    }
}

void ZZImageTextButton::updateBadge() {
    // The hidden flag wins over a new text, which stays stored but is not put into the label.
    if (m_badgeTextHidden) {
        return;
    }
    if (!hasText(m_badgeText)) {
        m_badgeLabelView->setHidden(true);
        return;
    }
    m_badgeLabelView->setText(*m_badgeText);
    m_badgeLabelView->setHidden(false);
    setNeedsLayout();
}

void ZZImageTextButton::setBadgeTextHidden(bool hidden) {
    m_badgeTextHidden = hidden;
    m_badgeLabelView->setHidden(hidden);
}

void ZZImageTextButton::setBadgeBackgroundColor(const foundation::Color& color) {
    m_badgeBackgroundColor = color;
    m_badgeLabelView->setBackgroundColor(color);
}

void ZZImageTextButton::setBadgeTextColor(const foundation::Color& color) {
    m_badgeTextColor = color;
    m_badgeLabelView->setTextColor(color);
}

void ZZImageTextButton::setFontSize(double size) {
    m_fontSize = size;
    setFont(ui::systemFont(size));
}

// The label's height is the font size plus 3, so 17 for a size of 14. QFont gives a pixel size of
// -1 when it was set in points, hence the second choice.
void ZZImageTextButton::setFont(const QFont& font) {
    m_labelView->setFont(font);
    // Sizes are points, and the interface's fonts carry them as their pixel size.
    m_labelHeight = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF()) + 3.0;
    setNeedsLayout();
}

void ZZImageTextButton::setTextColor(std::optional<foundation::Color> color) {
    m_textColor = color;
    applyEnabledLook();
}

void ZZImageTextButton::setPaddingBetweenImageText(double padding) {
    m_paddingBetweenImageText = padding;
    setNeedsLayout();
}

void ZZImageTextButton::setEnabled(bool enabled) {
    ui::Control::setEnabled(enabled);
    applyEnabledLook();
}

// Works from the stored colour and image rather than from what the views show, so disabling twice
// does not dim twice and enabling brings the originals back.
void ZZImageTextButton::applyEnabledLook() {
    const bool enabled = isEnabled();
    // Without a colour set, the label keeps the one it has.
    if (m_textColor) {
        foundation::Color color = *m_textColor;
        if (!enabled) {
            color.a *= disabledTextAlpha;
        }
        m_labelView->setTextColor(color);
    }
    if (!m_image) {
        m_imageView->setImage({});
    } else {
        m_imageView->setImage(enabled ? *m_image : lightGrayLightened(grayscaleImage(*m_image)));
    }
    if (hasText(m_badgeText)) {
        m_badgeLabelView->setAlpha(enabled ? 1.0 : disabledBadgeAlpha);
    }
}

void ZZImageTextButton::layoutSubviews() {
    const double W = bounds().width();
    const double H = bounds().height();
    // Room is what the insets, padding and label leave. With 80 by 70, a padding of 2 and a label
    // of 15 it is min(72, 49) = 49, so an image 40 high keeps its size at x 20 and the label
    // starts at y 44. The minimum side wins even when the room is negative, and the contents then
    // run past the button's bottom.
    const double room =
        std::min(W - 2 * imageInset, H - imageTop - labelBottom - m_paddingBetweenImageText - m_labelHeight);
    const double s = std::max(minimumImageSide, std::min(m_imageHeight, room));
    m_imageView->setFrame({(W - s) / 2.0, imageTop, s, s});
    m_labelView->setFrame({0.0, imageTop + s + m_paddingBetweenImageText, W, m_labelHeight});

    // The badge's side follows the shorter edge, 24.5 for 80 by 70, and half of it as radius makes
    // a circle.
    const double b = 0.35 * std::min(W, H);
    m_badgeLabelView->layer().setCornerRadius(b / 2.0);
    m_badgeLabelView->setClipsToBounds(true);
    if (m_badgeText) {
        // The text is fitted into a smaller square, 20.4 for a badge of 24.5, to keep it clear of
        // the round edge. The result also sets the badge's y: a fitted size of 17 gives 3.75 -
        // 2.55 = 1.2.
        const double fitted =
            calculateFontSize(*m_badgeText, ui::boldSystemFontName(), b / 1.2, b / 1.2, 17.0, 7.0);
        m_badgeLabelView->setFont(ui::boldSystemFont(fitted));
        m_badgeLabelView->setFrame({W - b, (b - fitted) / 2.0 - 0.15 * fitted, b, b});
    } else {
        m_badgeLabelView->setFrame({W - b, 0.0, b, b});
    }
}

QSizeF ZZImageTextButton::intrinsicContentSize() const {
    // A space stands in for an empty label, so the height still includes one line of text.
    const std::string text = m_labelView->text().empty() ? " " : m_labelView->text();
    const QSizeF measured =
        QFontMetricsF(m_labelView->font()).size(Qt::TextSingleLine, QString::fromStdString(text));
    return {std::max(measured.width(), IMAGE_SIZE_EXPECTED), measured.height() + IMAGE_SIZE_EXPECTED};
}

void ZZImageTextButton::touchesBegan(const ui::Touches&) {
    // The button may be gone before the bounce ends, so the block holds it weakly and then sends
    // nothing.
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::Transaction::begin();
    // Set within the transaction that also holds the animation, which ties the block to this
    // press. TouchUpInside therefore follows the end of the bounce and not the lifting of the
    // finger.
    ui::Transaction::setCompletionBlock([weak] {
        if (const auto self = std::static_pointer_cast<ZZImageTextButton>(weak.lock())) {
            self->sendActions(ui::ControlEvent::TouchUpInside);
        }
    });
    auto press = ui::Animation::keyframes(ui::keypath::scale, {1.2, 1.0, 0.9, 1.0}, pressDuration);
    press.timing = ui::TimingFunction::easeOut();
    layer().addAnimation(std::move(press));
    ui::Transaction::commit();
}
