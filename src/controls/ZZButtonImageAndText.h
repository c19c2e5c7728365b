#pragma once

#include "platform/ui/Button.h"

// A plain button that lays its image above its title.
class ZZButtonImageAndText : public ui::Button {
public:
    static constexpr double imageSize = 40.0;
    static constexpr double titleHeight = 12.0;

    explicit ZZButtonImageAndText(const QRectF& frame = {}, Type type = Type::Custom);

    QRectF titleRectForContentRect(const QRectF& content) const override;
    QRectF imageRectForContentRect(const QRectF& content) const override;
    QSizeF intrinsicContentSize() const override;
};
