/*
 * Builds and chains 4 x 4 matrices for flat layers and reduces them to the 2D projective maps that
 * Qt can paint with. The factories start from a QMatrix4x4 identity, then() and interpolate()
 * combine the results, and planeProjection() flattens one; facesViewer() maps three corners
 * through that same projection to find the side seen.
 */
#include "recognition/Transform3D.h"

#include <cmath>
#include <numbers>

namespace recognition {

Transform3D Transform3D::translation(double x, double y, double z) {
    QMatrix4x4 m;
    m.translate(float(x), float(y), float(z));
    return Transform3D(m);
}

Transform3D Transform3D::rotation(double angle, double x, double y, double z) {
    QMatrix4x4 m;
    m.rotate(float(angle * 180.0 / std::numbers::pi), float(x), float(y), float(z));
    return Transform3D(m);
}

Transform3D Transform3D::scale(double sx, double sy, double sz) {
    QMatrix4x4 m;
    m.scale(float(sx), float(sy), float(sz));
    return Transform3D(m);
}

Transform3D Transform3D::perspective(double m34) {
    QMatrix4x4 m;
    m(3, 2) = float(m34);
    return Transform3D(m);
}

Transform3D Transform3D::then(const Transform3D& next) const {
    // Column vectors meet the rightmost matrix first, so the later transform goes on the left.
    return Transform3D(next.m_matrix * m_matrix);
}

Transform3D Transform3D::interpolate(const Transform3D& from, const Transform3D& to, double t) {
    return Transform3D(from.m_matrix * float(1.0 - t) + to.m_matrix * float(t));
}

QTransform Transform3D::planeProjection(double width, double height) const {
    const QMatrix4x4& a = m_matrix;
    // QTransform multiplies row vectors, so the entries go in transposed; row and column 2 drop
    // out because z is 0 in the layer and unused in the picture.
    const QTransform projective(a(0, 0), a(1, 0), a(3, 0), a(0, 1), a(1, 1), a(3, 1), a(0, 3), a(1, 3),
                                a(3, 3));
    return QTransform::fromTranslate(-width / 2, -height / 2) * projective *
           QTransform::fromTranslate(width / 2, height / 2);
}

double Transform3D::centreDepth() const {
    return m_matrix(2, 3);
}

bool Transform3D::facesViewer(double width, double height) const {
    const QTransform t = planeProjection(width, height);
    const QPointF o = t.map(QPointF(0, 0));
    const QPointF u = t.map(QPointF(width, 0)) - o;
    const QPointF v = t.map(QPointF(0, height)) - o;
    // Seen from the front, x to the right and y down keep their turn; from behind they swap it.
    return u.x() * v.y() - u.y() * v.x() > 0;
}

} // namespace recognition
