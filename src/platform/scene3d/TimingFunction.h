#pragma once

// Easing curves of actions and transactions, as the usual cubic Beziers through (0, 0) and (1, 1):
// ease-in (0.42, 0, 1, 1), ease-out (0, 0, 0.58, 1), ease-in-ease-out (0.42, 0, 0.58, 1).
namespace scene3d {

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut };

// Maps linear progress 0..1 to eased progress 0..1; values outside 0..1 are clamped.
double applyTiming(TimingFunction timing, double progress);

} // namespace scene3d
