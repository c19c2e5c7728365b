#pragma once

#include <QRectF>

namespace ui {

// Insets of a rectangle's four edges, in points.
struct Insets {
    double top{0.0};
    double left{0.0};
    double bottom{0.0};
    double right{0.0};

    QRectF inset(const QRectF& r) const { return r.adjusted(left, top, -right, -bottom); }
    friend bool operator==(const Insets&, const Insets&) = default;
};

} // namespace ui
