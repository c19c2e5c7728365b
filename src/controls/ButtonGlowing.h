#pragma once

#include "platform/ui/Button.h"

// A white glow for any button, kept in its layer's shadow, and a pulse of that glow; plus stacking a
// button's image above its title with edge insets.
namespace controls {

inline const std::string glowingAnimationKey = "GlowingAnimation";

void showGlowingEffect(ui::Button& button);
void hideGlowingEffect(ui::Button& button);
// The glow's radius swings between 2 and 10 and back, each way taking `duration` seconds, until stopped.
void startAnimatingGlowingWithDuration(ui::Button& button, double duration);
// Ends the pulse; the still glow stays.
void stopAnimatingGlowing(ui::Button& button);

void centerVerticallyWithPadding(ui::Button& button, double padding);
inline void centerVertically(ui::Button& button) {
    centerVerticallyWithPadding(button, 5.0);
}

} // namespace controls
