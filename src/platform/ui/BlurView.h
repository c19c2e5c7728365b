#pragma once

#include "platform/ui/View.h"

namespace ui {

// A dark frosted pane: it shows what its superview draws under its frame, blurred and darkened, and it
// takes the touches that land on it. Put it over a screen's view behind a sheet.
class BlurView : public View {
public:
    static constexpr double defaultBlurRadius = 24.0;

    explicit BlurView(double blurRadius = defaultBlurRadius, foundation::Color tint = {0.0, 0.0, 0.0, 0.45});

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    double m_blurRadius;
    foundation::Color m_tint;
    // Set while this view paints its superview, so that the superview's picture leaves this view out.
    mutable bool m_capturing{false};
};

} // namespace ui
