/*
 * Computes what an animated property shows at a given moment. Elapsed time is reduced to a
 * position within one cycle, folded back for reversing animations and bent by the timing curve;
 * the result selects a pair of neighbouring values to blend. Nothing here keeps a clock or changes
 * the animation, so the same elapsed time gives the same value.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// One coordinate of a cubic curve whose end points are fixed at 0 and 1, leaving a and b as the
// inner control values. With a = 0, b = 1 and t = 0.5 it gives 0.375 + 0.125 = 0.5.
double bezier(double a, double b, double t) {
    const double u = 1.0 - t;
    return 3.0 * u * u * t * a + 3.0 * u * t * t * b + t * t * t;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

double TimingFunction::operator()(double fraction) const {
    const double x = std::clamp(fraction, 0.0, 1.0);
    // The curve's x is monotonic in its parameter, so bisection always converges.
    double lo = 0.0;
    double hi = 1.0;
    // Finds the parameter at which the curve's x equals the input, then the caller gets y there.
    // Forty halvings narrow the range to about 1e-12. The search relies on x1 and x2 lying within
    // 0 to 1; y may overshoot that range.
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        (bezier(x1, x2, mid) < x ? lo : hi) = mid;
    }
    return bezier(y1, y2, 0.5 * (lo + hi));
}

Animation Animation::basic(std::string keyPath, AnimationValue from, AnimationValue to, double duration) {
    Animation a;
    a.keyPath = std::move(keyPath);
    a.values = {std::move(from), std::move(to)};
    a.duration = duration;
    return a;
}

Animation Animation::keyframes(std::string keyPath, std::vector<AnimationValue> values, double duration) {
    Animation a;
    a.keyPath = std::move(keyPath);
    a.values = std::move(values);
    a.duration = duration;
    return a;
}

double Animation::totalDuration() const {
    // A reversing repeat counts as a trip there and back: duration 0.5 repeated 3 times lasts 3
    // seconds.
    return duration * repeatCount * (autoreverses ? 2.0 : 1.0);
}

AnimationValue Animation::valueAt(double elapsed) const {
    if (values.empty()) {
        return 0.0;
    }
    if (values.size() == 1 || duration <= 0.0) {
        return values.back();
    }
    const double cycle = autoreverses ? 2.0 * duration : duration;
    // Time past the end is held at the end, so a finished animation keeps its final value.
    double local = std::min(elapsed, totalDuration());
    double inCycle = std::fmod(local, cycle);
    if (local > 0.0 && inCycle == 0.0) {
        inCycle = cycle; // the end of a cycle shows the cycle's last value, not its first
    }
    double fraction = inCycle / duration;
    // On the way back the fraction is mirrored, so 1.5 becomes 0.5 and a full cycle of 2 lands on
    // the first value again.
    if (autoreverses && fraction > 1.0) {
        fraction = 2.0 - fraction;
    }
    const double progress = timing(fraction);
    const std::size_t count = values.size();
    if (discrete) {
        // Values get equal shares of the progress and key times are not consulted. With 4 values,
        // 0.5 gives index 2; progress 1.0 would give 4 and is capped at 3.
        const auto index =
            std::min(static_cast<std::size_t>(progress * static_cast<double>(count)), count - 1);
        return values[index];
    }
    if (keyTimes.size() == count) {
        // Key times must ascend. Leaving the first and last out of the search keeps index + 1 in
        // range. For times 0, 0.2, 1 and progress 0.6, index is 1 and t is 0.4 / 0.8 = 0.5.
        const auto next = std::upper_bound(keyTimes.begin() + 1, keyTimes.end() - 1, progress);
        const auto index = static_cast<std::size_t>(next - keyTimes.begin()) - 1;
        const double span = keyTimes[index + 1] - keyTimes[index];
        const double t = span > 0.0 ? std::clamp((progress - keyTimes[index]) / span, 0.0, 1.0) : 1.0;
        return interpolate(values[index], values[index + 1], t);
    }
    const double scaled = progress * static_cast<double>(count - 1);
    // With 3 values, progress 0.75 scales to 1.5: index 1, t 0.5. The cap lets progress 1.0 reach
    // the last value as index 1, t 1. An overshooting curve gives t above 1 and runs past that
    // value.
    const auto index = std::min(static_cast<std::size_t>(scaled), count - 2);
    return interpolate(values[index], values[index + 1], scaled - static_cast<double>(index));
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    // Values of different types cannot be blended, so the first holds until t reaches 1.
    if (from.index() != to.index()) {
        return t < 1.0 ? from : to;
    }
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            const auto& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return lerp(a, b, t);
            } else if constexpr (std::is_same_v<T, QRectF>) {
                return QRectF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
                              lerp(a.height(), b.height(), t));
            } else if constexpr (std::is_same_v<T, QTransform>) {
                return QTransform(
                    lerp(a.m11(), b.m11(), t), lerp(a.m12(), b.m12(), t), lerp(a.m13(), b.m13(), t),
                    lerp(a.m21(), b.m21(), t), lerp(a.m22(), b.m22(), t), lerp(a.m23(), b.m23(), t),
                    lerp(a.m31(), b.m31(), t), lerp(a.m32(), b.m32(), t), lerp(a.m33(), b.m33(), t));
            } else {
                return foundation::Color{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t),
                                         lerp(a.a, b.a, t)};
            }
        },
        from);
}

} // namespace ui
