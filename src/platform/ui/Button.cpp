/*
 * Shows a title and an image chosen by control state. Setters edit a per-state map and call
 * refreshContent, which resolves the current state through lookup and pushes the result into the
 * label and image view; a state change takes the same path. Layout then measures both and centres
 * them as one row. The background image is instead looked up at paint time.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Font.h"

#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

// Moves without resizing: a left inset of 10 and a right inset of 0 shift the rectangle 5 to the
// right, and equal insets cancel out.
QRectF shifted(const QRectF& r, const Insets& e) {
    return r.translated((e.left - e.right) / 2.0, (e.top - e.bottom) / 2.0);
}

} // namespace

// Falls back to the normal title, not the current one, so the tip does not change with the state.
std::string Button::toolTip() const {
    const std::string set = View::toolTip();
    return set.empty() ? titleForState(Normal).value_or("") : set;
}

Button::Button(Type type)
    : m_type(type), m_titleLabel(std::make_shared<Label>()), m_imageView(std::make_shared<ImageView>()) {
    m_titleLabel->setFont(type == Type::System ? systemFont(15.0) : systemFont(18.0));
    m_titleLabel->setAlignment(TextAlignment::Center);
    // Touches on the label or image must reach the button, which does the tracking.
    m_titleLabel->setUserInteractionEnabled(false);
    m_imageView->setUserInteractionEnabled(false);
    m_imageView->setContentMode(ContentMode::AspectFit);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    refreshContent();
}

// An exact entry wins, even for a combined state. Without one, Highlighted | Selected (5) tries 1,
// then 4, then 0, and gives nullopt if none of them is set.
template <typename T> std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
    if (const auto it = values.find(state); it != values.end()) {
        return it->second;
    }
    // A combined state falls back to its strongest single state, then to normal.
    for (unsigned single : {static_cast<unsigned>(Disabled), static_cast<unsigned>(Highlighted),
                            static_cast<unsigned>(Selected)}) {
        if (state & single) {
            if (const auto it = values.find(single); it != values.end()) {
                return it->second;
            }
        }
    }
    if (const auto it = values.find(Normal); it != values.end()) {
        return it->second;
    }
    return std::nullopt;
}

// Passing nullopt removes the entry, so the state falls back again. An empty string is stored as a
// title and hides the fallback.
void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    if (title) {
        m_titles[state] = *title;
    } else {
        m_titles.erase(state);
    }
    refreshContent();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    return lookup(m_titles, state);
}

void Button::setTitleColor(const std::optional<foundation::Color>& color, unsigned state) {
    if (color) {
        m_titleColors[state] = *color;
    } else {
        m_titleColors.erase(state);
    }
    refreshContent();
}

std::optional<foundation::Color> Button::titleColorForState(unsigned state) const {
    if (auto c = lookup(m_titleColors, state)) {
        return c;
    }
    // Reached only when lookup finds no colour at all, so setting a normal colour also replaces
    // the grey of a disabled System button.
    if (m_type == Type::System) {
        return state & Disabled ? foundation::Color{0.6, 0.6, 0.6, 1.0} : m_tintColor;
    }
    return foundation::Color{1, 1, 1, 1};
}

void Button::setImage(const QImage& image, unsigned state) {
    // A null image removes the entry, so a state cannot be given an explicit lack of image while
    // the normal state has one.
    if (image.isNull()) {
        m_images.erase(state);
    } else {
        m_images[state] = image;
    }
    refreshContent();
}

QImage Button::imageForState(unsigned state) const {
    return lookup(m_images, state).value_or(QImage());
}

void Button::setBackgroundImage(const QImage& image, unsigned state) {
    if (image.isNull()) {
        m_backgroundImages.erase(state);
    } else {
        m_backgroundImages[state] = image;
    }
    refreshContent();
}

QImage Button::backgroundImageForState(unsigned state) const {
    return lookup(m_backgroundImages, state).value_or(QImage());
}

void Button::setTintColor(const foundation::Color& color) {
    m_tintColor = color;
    refreshContent();
}

void Button::setContentEdgeInsets(const Insets& insets) {
    m_contentInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const Insets& insets) {
    m_imageInsets = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const Insets& insets) {
    m_titleInsets = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    refreshContent();
}

// Must run after each change to the titles, colours, images, tint or state, because the subviews
// keep showing what was last pushed to them.
void Button::refreshContent() {
    const unsigned s = state();
    m_titleLabel->setText(titleForState(s).value_or(""));
    m_titleLabel->setTextColor(titleColorForState(s).value_or(foundation::Color{1, 1, 1, 1}));
    m_imageView->setImage(imageForState(s));
    const bool pressed = (s & Highlighted) != 0;
    const bool disabled = (s & Disabled) != 0;
    // Pressed takes precedence over disabled. A disabled System button is not dimmed here, since
    // its default title colour already turns grey.
    const double alpha =
        pressed ? (m_type == Type::System ? 0.25 : 0.6) : (disabled && m_type == Type::Custom ? 0.5 : 1.0);
    // An entry for exactly this state is shown at full strength; one found by fallback is dimmed.
    // A Custom button with only a normal title shows it at 0.6 while pressed. A colour set for the
    // state does not count.
    m_titleLabel->setAlpha(m_titles.contains(s) ? 1.0 : alpha);
    m_imageView->setAlpha(m_images.contains(s) ? 1.0 : alpha);
    setNeedsLayout();
    setNeedsDisplay();
}

QRectF Button::contentRectForBounds(const QRectF& bounds) const {
    return m_contentInsets.inset(bounds);
}

QSizeF Button::imageSize(const QRectF& content) const {
    const QImage image = imageForState(state());
    if (image.isNull()) {
        return {0.0, 0.0};
    }
    // Width and height are limited separately, which can change the proportions of the box;
    // AspectFit keeps the picture itself undistorted.
    return image.deviceIndependentSize().boundedTo(content.size());
}

QSizeF Button::titleSize(const QRectF& content) const {
    if (m_titleLabel->text().empty()) {
        return {0.0, 0.0};
    }
    // The image takes its width first: in a content box 100 wide, a 30 wide image leaves the title
    // 70.
    const double room = std::max(0.0, content.width() - imageSize(content).width());
    return m_titleLabel->sizeThatFits({room, content.height()}).boundedTo({room, content.height()});
}

QRectF Button::imageRectForContentRect(const QRectF& content) const {
    const QSizeF i = imageSize(content);
    const QSizeF t = titleSize(content);
    // Centres image and title as one block. With content from 0 to 200, an image 20 wide and a
    // title 60 wide, the image starts at 60 and the title at 80.
    const double x = content.center().x() - (i.width() + t.width()) / 2.0;
    return shifted(QRectF(x, content.center().y() - i.height() / 2.0, i.width(), i.height()), m_imageInsets);
}

QRectF Button::titleRectForContentRect(const QRectF& content) const {
    const QSizeF i = imageSize(content);
    const QSizeF t = titleSize(content);
    const double x = content.center().x() - (i.width() + t.width()) / 2.0 + i.width();
    return shifted(QRectF(x, content.center().y() - t.height() / 2.0, t.width(), t.height()), m_titleInsets);
}

QSizeF Button::intrinsicContentSize() const {
    // Large enough not to limit ordinary content. The image and title insets only move things, so
    // they add nothing to the size.
    const QRectF huge(0, 0, 1e6, 1e6);
    const QSizeF i = imageSize(huge);
    const QSizeF t = m_titleLabel->text().empty() ? QSizeF() : m_titleLabel->sizeThatFits({1e6, 1e6});
    return {i.width() + t.width() + m_contentInsets.left + m_contentInsets.right,
            std::max(i.height(), t.height()) + m_contentInsets.top + m_contentInsets.bottom};
}

void Button::layoutSubviews() {
    const QRectF content = contentRectForBounds(bounds());
    // The rectangles come from virtual methods, so a subclass can place either part by overriding
    // one.
    m_imageView->setFrame(imageRectForContentRect(content));
    m_titleLabel->setFrame(titleRectForContentRect(content));
}

void Button::draw(QPainter& painter, const QRectF& bounds) const {
    const QImage background = backgroundImageForState(state());
    if (!background.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched over the whole bounds, regardless of the content insets.
        painter.drawImage(bounds, background);
        painter.restore();
    }
}

} // namespace ui
