#include "platform/scene3d/TimingFunction.h"

#include <algorithm>

namespace scene3d {
namespace {

double bezier(double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// Solves x(t) = x for the curve parameter by bisection (x is monotonic for these control points), then
// returns y(t).
double cubic(double x1, double y1, double x2, double y2, double x) {
    double lo = 0;
    double hi = 1;
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        if (bezier(x1, x2, mid) < x)
            lo = mid;
        else
            hi = mid;
    }
    return bezier(y1, y2, (lo + hi) / 2);
}

} // namespace

double applyTiming(TimingFunction timing, double progress) {
    const double p = std::clamp(progress, 0.0, 1.0);
    if (p == 0 || p == 1)
        return p;
    switch (timing) {
    case TimingFunction::Linear:
        return p;
    case TimingFunction::EaseIn:
        return cubic(0.42, 0, 1, 1, p);
    case TimingFunction::EaseOut:
        return cubic(0, 0, 0.58, 1, p);
    case TimingFunction::EaseInEaseOut:
        return cubic(0.42, 0, 0.58, 1, p);
    }
    return p;
}

} // namespace scene3d
