/*
 * Overrides the plain button's rectangles so that the title fills a strip along the bottom and the
 * image is centred in the space above it.
 */
#include "controls/ZZButtonImageAndText.h"

#include <algorithm>

ZZButtonImageAndText::ZZButtonImageAndText(const QRectF& frame, Type type) : ui::Button(type) {
    setFrame(frame);
    titleLabel().setAlignment(ui::TextAlignment::Center);
}

QRectF ZZButtonImageAndText::titleRectForContentRect(const QRectF& content) const {
    return {0.0, content.height() - titleHeight, content.width(), titleHeight};
}

QRectF ZZButtonImageAndText::imageRectForContentRect(const QRectF& content) const {
    const double titleH = titleRectForContentRect(content).height();
    return {content.width() / 2.0 - imageSize / 2.0, (content.height() - titleH) / 2.0 - imageSize / 2.0,
            imageSize, imageSize};
}

// The height is 64: above the 12 point title strip, the 40 point image keeps 6 points over and
// under it.
QSizeF ZZButtonImageAndText::intrinsicContentSize() const {
    const QRectF content = contentRectForBounds(bounds());
    const double titleWidth = titleLabel().sizeThatFits(content.size()).width();
    return {std::max(imageSize, titleWidth), imageSize + 2.0 * titleHeight};
}
