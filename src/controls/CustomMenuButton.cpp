/*
 * Builds a button whose shadow colour is derived once from its background, so the background has
 * to be set before configureButton runs and a later change does not reach the shadow.
 */
#include "controls/CustomMenuButton.h"

#include "controls/ButtonLook.h"
#include "platform/foundation/Log.h"

CustomMenuButton::CustomMenuButton(const QRectF& frame, std::optional<foundation::Color> backgroundColor) {
    setFrame(frame);
    setBackgroundColor(backgroundColor);
    configureButton();
}

void CustomMenuButton::configureButton() {
    foundation::logLine("CustomButton:: _configureButton!");
    titleLabel().setNumberOfLines(1);
    titleLabel().setAdjustsFontSizeToFitWidth(true);
    layer().setCornerRadius(8.0);
    // Without a background the fallback has alpha 0, which darker() keeps, so the shadow colour is
    // fully transparent.
    layer().setShadowColor(controls::look::darker(backgroundColor().value_or(foundation::Color{0, 0, 0, 0})));
    layer().setShadowOffset({4.0, 6.0});
    layer().setShadowRadius(8.0);
    layer().setShadowOpacity(1.0);
}
