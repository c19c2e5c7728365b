#pragma once

#include "platform/foundation/Color.h"

#include <QRectF>
#include <QTransform>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

// Time-based changes of one layer property. An animation only changes what is presented: the layer's own
// value stays as it was set, and once the animation has run out the layer shows that value again.
namespace ui {

using AnimationValue = std::variant<double, QRectF, QTransform, foundation::Color>;

// A cubic Bézier from (0, 0) to (1, 1) through two control points, mapping elapsed fraction to progress.
struct TimingFunction {
    double x1{0.0};
    double y1{0.0};
    double x2{1.0};
    double y2{1.0};

    static TimingFunction linear() { return {0.0, 0.0, 1.0, 1.0}; }
    static TimingFunction easeIn() { return {0.42, 0.0, 1.0, 1.0}; }
    static TimingFunction easeOut() { return {0.0, 0.0, 0.58, 1.0}; }
    static TimingFunction easeInEaseOut() { return {0.42, 0.0, 0.58, 1.0}; }

    double operator()(double fraction) const;
};

// Key paths a layer can animate.
namespace keypath {
inline constexpr const char* opacity = "opacity";
inline constexpr const char* frame = "frame";
inline constexpr const char* transform = "transform";
// A uniform scale about the layer's centre, applied on top of its transform.
inline constexpr const char* scale = "transform.scale";
// A rotation in radians about the layer's centre, applied on top of its transform.
inline constexpr const char* rotation = "transform.rotation";
inline constexpr const char* shadowRadius = "shadowRadius";
inline constexpr const char* shadowOpacity = "shadowOpacity";
inline constexpr const char* backgroundColor = "backgroundColor";
// The offset into a shape layer's dash pattern.
inline constexpr const char* lineDashPhase = "lineDashPhase";
} // namespace keypath

struct Animation {
    std::string keyPath;
    // Key frames spread evenly over the duration; a basic animation has two (from, to).
    std::vector<AnimationValue> values;
    // Where each key frame falls, as fractions of the duration rising from 0 to 1, one per value; empty
    // spreads them evenly. A list of another length is ignored.
    std::vector<double> keyTimes;
    // Each key frame's value is held until the next one begins, with no blending: n values share the
    // duration in n equal parts (a switch of a flag, a blink).
    bool discrete{false};
    double duration{0.25};
    TimingFunction timing{TimingFunction::linear()};
    bool autoreverses{false};
    // Number of cycles; infinity repeats without end.
    double repeatCount{1.0};
    // Called once when the animation ends (true) or is removed or replaced before that (false).
    std::function<void(bool finished)> completion;

    static constexpr double repeatForever = std::numeric_limits<double>::infinity();

    static Animation basic(std::string keyPath, AnimationValue from, AnimationValue to, double duration);
    static Animation keyframes(std::string keyPath, std::vector<AnimationValue> values, double duration);

    // Total running time including repeats and reversals; infinity for an endless animation.
    double totalDuration() const;
    // The presented value `elapsed` seconds after the start.
    AnimationValue valueAt(double elapsed) const;
};

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);

} // namespace ui
