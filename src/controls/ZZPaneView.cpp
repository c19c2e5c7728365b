/*
 * Passes each assigned radius or shadow flag straight to the layer without comparing it to the old
 * value, so assigning the default again still applies it.
 */
#include "controls/ZZPaneView.h"

void ZZPaneView::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    layer().setCornerRadius(radius);
    layer().setMasksToBounds(true);
}

void ZZPaneView::setShadow(bool shadow) {
    m_shadow = shadow;
    if (shadow) {
        layer().setShadowOffset({5.0, 5.0});
        layer().setShadowRadius(8.0);
        layer().setShadowOpacity(0.4);
        layer().setShadowColor({0.0, 0.0, 0.0, 1.0});
    } else {
        layer().setShadowOffset({0.0, 0.0});
        layer().setShadowOpacity(0.0);
    }
}
