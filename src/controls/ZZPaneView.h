#pragma once

#include "platform/ui/View.h"

// A panel with rounded corners that clip its content, and an optional drop shadow. The initial values are
// only stored: the layer changes when a property is assigned. A layer that clips casts no shadow, so a pane
// whose corner radius was assigned shows none whatever its shadow flag says.
class ZZPaneView : public ui::View {
public:
    explicit ZZPaneView(const QRectF& frame = {}) { setFrame(frame); }

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool shadow() const { return m_shadow; }
    void setShadow(bool shadow);

private:
    double m_cornerRadius{10.0};
    bool m_shadow{true};
};
