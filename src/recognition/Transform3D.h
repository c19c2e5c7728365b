#pragma once

#include <QMatrix4x4>
#include <QTransform>

namespace recognition {

// 4 x 4 transforms of flat layers in space, in layer coordinates: x to the right, y down, z towards the
// viewer. then(a, b) applies a first and b after it; a rotation by a positive angle about an axis turns
// by the right-hand rule in these coordinates, so a positive turn about y brings the front (+z) towards
// the right (+x) and about x brings the front up (-y).
class Transform3D {
public:
    Transform3D() = default;

    static Transform3D identity() { return {}; }
    static Transform3D translation(double x, double y, double z);
    static Transform3D rotation(double angle, double x, double y, double z);
    static Transform3D scale(double sx, double sy, double sz);
    // Perspective towards an eye on the z axis at distance -1/m34 (m34 < 0).
    static Transform3D perspective(double m34);

    Transform3D then(const Transform3D& next) const;

    // Linear blend of the entries; for transforms that differ by a scale it is that scale blended.
    static Transform3D interpolate(const Transform3D& from, const Transform3D& to, double t);

    // The picture of the plane z = 0 under this transform, for a layer of `size` turned about its
    // centre: a projective map from the layer's own points to its parent's (the layer's frame origin at
    // the parent's origin). Also where the layer's centre ends up in depth (larger is nearer) and whether
    // the layer shows its front.
    QTransform planeProjection(double width, double height) const;
    double centreDepth() const;
    bool facesViewer(double width, double height) const;

    const QMatrix4x4& matrix() const { return m_matrix; }
    friend bool operator==(const Transform3D& a, const Transform3D& b) {
        return qFuzzyCompare(a.m_matrix, b.m_matrix);
    }

private:
    explicit Transform3D(const QMatrix4x4& matrix) : m_matrix(matrix) {}
    // Column vectors: a point p maps to m_matrix * p.
    QMatrix4x4 m_matrix;
};

} // namespace recognition
