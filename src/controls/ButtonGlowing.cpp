/*
 * Draws a glow as a white, centred shadow on a button's layer and animates only the radius of that
 * shadow under one shared key, so the still glow and its pulse can be switched separately. The
 * stacking helper works apart from the glow: it turns the measured image and title frames into
 * edge insets.
 */
#include "controls/ButtonGlowing.h"

#include <algorithm>

namespace controls {

void showGlowingEffect(ui::Button& button) {
    ui::Layer& layer = button.layer();
    layer.setShadowColor({1, 1, 1, 1});
    layer.setShadowOffset({0.0, 0.0});
    layer.setShadowOpacity(0.9);
    layer.setShadowRadius(8.0);
}

// Leaves colour, offset and opacity set and does not remove a running pulse, which
// stopAnimatingGlowing ends.
void hideGlowingEffect(ui::Button& button) {
    button.layer().setShadowRadius(0.0);
}

void startAnimatingGlowingWithDuration(ui::Button& button, double duration) {
    showGlowingEffect(button);
    auto pulse = ui::Animation::basic(ui::keypath::shadowRadius, 2.0, 10.0, duration);
    pulse.autoreverses = true;
    pulse.repeatCount = ui::Animation::repeatForever;
    button.layer().addAnimation(std::move(pulse), glowingAnimationKey);
}

void stopAnimatingGlowing(ui::Button& button) {
    button.layer().removeAnimation(glowingAnimationKey);
}

void centerVerticallyWithPadding(ui::Button& button, double padding) {
    // The frames read below are current only after pending layout has run.
    button.layoutIfNeeded();
    const double H = button.bounds().height();
    ui::ImageView& image = button.imageView();
    double iw = image.frame().width();
    double ih = image.frame().height();
    const double tw = button.titleLabel().frame().width();
    const double th = button.titleLabel().frame().height();
    // With H 60, image 50, title 20 and padding 5, the image is cut to 60 - 20 - 5 = 35 high.
    if (ih + th > H) {
        QRectF f = image.frame();
        f.setHeight(H - th - padding);
        image.setFrame(f);
        ih = f.height();
    }
    // The cap squeezes the gap before anything else: H 60, image 40, title 18 and padding 5 would
    // need 63, so total is 60 and the gap 2.
    const double total = std::min(H, ih + th + padding);
    button.setImageEdgeInsets({-(total - ih - th), 0.0, 0.0, -tw});
    button.setTitleEdgeInsets({0.0, -iw, -total, 0.0});
    button.setContentEdgeInsets({0.0, 0.0, th, 0.0});
}

} // namespace controls
