/*
 * Computes the camera matrices of a view, converts points between world and view coordinates, and
 * finds what lies under a point. projectPoint and unprojectPoint both use projectionMatrix times
 * viewMatrix, so they undo each other; hitTest builds a world ray from two unprojected points and
 * sends it down the tree. Everything is worked out afresh from the presented transforms on each
 * call. With an automatic depth range, each projection also walks the visible scene, and one
 * hitTest does so twice.
 */
#include "platform/scene3d/SceneView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scene3d {
namespace {

constexpr float kPi = static_cast<float>(M_PI);
// The floor reaches far past the scene, so the automatic far plane never comes closer than this.
constexpr float kMinimumAutomaticFar = 2000.0f;

Camera defaultCamera() {
    return Camera{};
}

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// Intersects the stretches of the ray that lie between each pair of box planes. For a box from -1
// to 1 and a ray from z = 5 along -z, the z planes give 6 and 4, swapped to 4..6, and x and y set
// no limit.
bool rayHitsBox(const Ray& ray, Vec3 lo, Vec3 hi) {
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes would divide by zero; it can hit only if it already runs
        // between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < l[i] || o[i] > h[i])
                return false;
            continue;
        }
        float t0 = (l[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
    }
    // The zero rejects a box wholly behind the origin yet accepts an origin inside it. Equality
    // counts, so a flat box can be hit.
    return tmax >= std::max(tmin, 0.0f);
}

// t is measured in lengths of the ray's direction; u and v are the weights of corners b and c,
// leaving 1 - u - v for a.
struct TriangleHit {
    float t;
    float u;
    float v;
};

// Rays through a shared edge (a face's centre lies on its diagonal) must hit one of the two triangles.
constexpr float kEdgeTolerance = 1e-5f;

// Moller-Trumbore; front faces wind counter-clockwise.
bool rayHitsTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, bool cullBack, TriangleHit& hit) {
    const Vec3 e1 = b - a;
    const Vec3 e2 = c - a;
    const Vec3 p = cross(ray.direction, e2);
    const float det = dot(e1, p);
    // The determinant is positive when the ray meets the front, negative from behind and near zero
    // when it runs along the triangle. For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and a ray
    // from (0.25, 0.25, 1) along -z it is 1, giving u = v = 0.25 and t = 1.
    if (cullBack ? det <= 1e-12f : std::abs(det) <= 1e-12f)
        return false;
    const float inv = 1.0f / det;
    const Vec3 s = ray.origin - a;
    const float u = dot(s, p) * inv;
    if (u < -kEdgeTolerance || u > 1 + kEdgeTolerance)
        return false;
    const Vec3 q = cross(s, e1);
    const float v = dot(ray.direction, q) * inv;
    if (v < -kEdgeTolerance || u + v > 1 + kEdgeTolerance)
        return false;
    const float t = dot(e2, q) * inv;
    if (t <= 0)
        return false;
    hit = {t, u, v};
    return true;
}

void collectHits(const std::shared_ptr<Node>& node, const Mat4& parentWorld, const Ray& worldRay,
                 const HitTestOptions& options, std::vector<HitTestResult>& hits) {
    // Skips the subtree as well. Opacity is not looked at, so a fully transparent node can still
    // be hit.
    if (options.ignoreHiddenNodes && node->isHidden())
        return;
    const Mat4 world = parentWorld * node->localTransform();
    if (const auto& geometry = node->geometry()) {
        const Mesh& mesh = *geometry->mesh();
        const Mat4 inverse = world.inverted();
        // Moving the ray into local space spares transforming each vertex. The direction is not
        // normalized again, so t means the same in local and world space.
        const Ray ray{inverse.transformPoint(worldRay.origin), inverse.transformVector(worldRay.direction)};
        auto addHit = [&](Vec3 localPoint, Vec3 localNormal, int element) {
            const Vec3 worldPoint = world.transformPoint(localPoint);
            // The normal stays in the node's space, while the distance is taken in world units so
            // that hits on differently scaled nodes can be compared.
            hits.push_back({node, normalize(localNormal), localPoint, worldPoint, element,
                            length(worldPoint - worldRay.origin)});
        };
        if (mesh.infinitePlane) {
            // The plane is local y = 0 with its front facing up, so culling keeps only downward
            // rays. From y = 4 with a direction y of -0.5, t is 8.
            if (std::abs(ray.direction.y) > 1e-12f && (!options.backFaceCulling || ray.direction.y < 0)) {
                const float t = -ray.origin.y / ray.direction.y;
                if (t > 0)
                    addHit(ray.origin + ray.direction * t, {0, 1, 0}, 0);
            }
        } else if (rayHitsBox(ray, mesh.boundsMin, mesh.boundsMax)) {
            for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
                const GeometryElement& element = mesh.elements[e];
                const bool strip = element.primitive == Primitive::TriangleStrip;
                // A strip of n indices holds n - 2 triangles, and the check keeps the unsigned
                // subtraction from wrapping round for short ones.
                const std::size_t count = strip
                                              ? (element.indices.size() >= 2 ? element.indices.size() - 2 : 0)
                                              : element.indices.size() / 3;
                float best = std::numeric_limits<float>::infinity();
                Vec3 bestPoint;
                Vec3 bestNormal;
                for (std::size_t i = 0; i < count; ++i) {
                    std::uint32_t ia, ib, ic;
                    if (strip) {
                        ia = element.indices[i];
                        ib = element.indices[i + 1];
                        ic = element.indices[i + 2];
                        // Every second triangle of a strip winds the other way; the swap restores
                        // the front face. Indices 0, 1, 2, 3 give (0, 1, 2) and (2, 1, 3).
                        if (i % 2 == 1)
                            std::swap(ia, ib);
                    } else {
                        ia = element.indices[3 * i];
                        ib = element.indices[3 * i + 1];
                        ic = element.indices[3 * i + 2];
                    }
                    const Vertex& va = mesh.vertices[ia];
                    const Vertex& vb = mesh.vertices[ib];
                    const Vertex& vc = mesh.vertices[ic];
                    TriangleHit h;
                    if (!rayHitsTriangle(ray, va.position, vb.position, vc.position, options.backFaceCulling,
                                         h))
                        continue;
                    // Only the nearest triangle of an element is reported. On a tie the first
                    // stays, so a ray through a shared edge gives one hit, not two.
                    if (h.t >= best)
                        continue;
                    best = h.t;
                    bestPoint = ray.origin + ray.direction * h.t;
                    bestNormal = va.normal * (1 - h.u - h.v) + vb.normal * h.u + vc.normal * h.v;
                }
                if (best < std::numeric_limits<float>::infinity())
                    addHit(bestPoint, bestNormal, static_cast<int>(e));
            }
        }
    }
    // Children are tried even when this node's box was missed, since the box covers its own mesh
    // only.
    for (const auto& child : node->childNodes())
        collectHits(child, world, worldRay, options, hits);
}

void extendDepthRange(const std::shared_ptr<Node>& node, const Mat4& parentWorld, const Mat4& view,
                      float& nearest, float& farthest) {
    if (node->isHidden())
        return;
    const Mat4 world = parentWorld * node->localTransform();
    if (const auto& geometry = node->geometry(); geometry && !geometry->mesh()->infinitePlane) {
        const Mesh& mesh = *geometry->mesh();
        const Mat4 toView = view * world;
        // Depth is linear in position, so its extremes over a box lie at corners. The bits of i
        // pick them: 5 means max x, min y, max z. Corners behind the camera give negative depths.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                              i & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                              i & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
            const float depth = -toView.transformPoint(corner).z;
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
        }
    }
    for (const auto& child : node->childNodes())
        extendDepthRange(child, world, view, nearest, farthest);
}

} // namespace

Mat4 SceneView::viewMatrix() const {
    if (!m_pointOfView)
        return Mat4::translation({0, 0, -10});
    // The camera's own scale would distort the picture; only its position and orientation count.
    const Mat4 world = m_pointOfView->worldTransform();
    const Vec3 eye = world.translationPart();
    const Vec3 x = normalize(world.transformVector({1, 0, 0}));
    const Vec3 y = normalize(world.transformVector({0, 1, 0}));
    const Vec3 z = normalize(world.transformVector({0, 0, 1}));
    // The inverse of a rotation and a translation, written directly: the axes become rows and the
    // eye moves to the origin. An unrotated eye at z = 5 puts the world origin at view z -5.
    Mat4 r;
    r.at(0, 0) = x.x, r.at(0, 1) = x.y, r.at(0, 2) = x.z, r.at(0, 3) = -dot(x, eye);
    r.at(1, 0) = y.x, r.at(1, 1) = y.y, r.at(1, 2) = y.z, r.at(1, 3) = -dot(y, eye);
    r.at(2, 0) = z.x, r.at(2, 1) = z.y, r.at(2, 2) = z.z, r.at(2, 3) = -dot(z, eye);
    return r;
}

Mat4 SceneView::projectionMatrix() const {
    const Camera camera =
        m_pointOfView && m_pointOfView->camera() ? *m_pointOfView->camera() : defaultCamera();
    const float aspect = m_size.y > 0 ? m_size.x / m_size.y : 1.0f;
    float fovy = static_cast<float>(camera.fieldOfView);
    if (camera.projectionDirection == ProjectionDirection::Horizontal) {
        // Turns a horizontal angle into the vertical one that the projection takes. At 90 degrees
        // and an aspect of 2, half is 0.5 and the vertical angle about 53.1 degrees.
        const float half = std::tan(fovy * kPi / 360.0f) / aspect;
        fovy = 2.0f * std::atan(half) * 180.0f / kPi;
    }
    float zNear = static_cast<float>(camera.zNear);
    float zFar = static_cast<float>(camera.zFar);
    if (camera.automaticallyAdjustsZRange && m_scene) {
        float nearest = std::numeric_limits<float>::infinity();
        float farthest = 0;
        extendDepthRange(m_scene->rootNode(), Mat4::identity(), viewMatrix(), nearest, farthest);
        // Still infinite when no visible finite geometry exists, and the camera's own range then
        // stands. Depths 8 to 12 give a near plane of 4 and a far plane of 2000; geometry reaching
        // behind the eye gives 0.1 for near.
        if (nearest < std::numeric_limits<float>::infinity()) {
            zNear = std::max(0.1f, nearest * 0.5f);
            zFar = std::max({farthest * 2.0f, zNear * 10.0f, kMinimumAutomaticFar});
        }
    }
    return Mat4::perspective(fovy, aspect, zNear, zFar);
}

Vec3 SceneView::projectPoint(Vec3 world) const {
    const Vec4 clip = (projectionMatrix() * viewMatrix()).transform({world.x, world.y, world.z, 1});
    const Vec3 ndc{clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
    // View y runs downwards, hence the flip, and depth maps to 0..1. In a 200 by 100 view the
    // centre of the clip volume lands at (100, 50, 0.5).
    return {(ndc.x + 1) / 2 * m_size.x, (1 - ndc.y) / 2 * m_size.y, (ndc.z + 1) / 2};
}

Vec3 SceneView::unprojectPoint(Vec3 viewPoint) const {
    // Reverses the mapping in projectPoint, so the view's width and height must not be zero. The
    // top-left corner at depth 0 becomes (-1, 1, -1).
    const Vec3 ndc{viewPoint.x / m_size.x * 2 - 1, 1 - viewPoint.y / m_size.y * 2, viewPoint.z * 2 - 1};
    return (projectionMatrix() * viewMatrix()).inverted().transformPoint(ndc);
}

std::vector<HitTestResult> SceneView::hitTest(Vec2 viewPoint, const HitTestOptions& options) const {
    std::vector<HitTestResult> hits;
    if (!m_scene)
        return hits;
    const Vec3 from = unprojectPoint({viewPoint.x, viewPoint.y, 0});
    const Vec3 to = unprojectPoint({viewPoint.x, viewPoint.y, 1});
    const Vec3 eye = m_pointOfView ? m_pointOfView->worldTransform().translationPart() : Vec3{0, 0, 10};
    // The near and far points give only the direction. The ray starts at the eye, so geometry in
    // front of the near plane can be hit and distances count from the eye.
    collectHits(m_scene->rootNode(), Mat4::identity(), {eye, normalize(to - from)}, options, hits);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    // Cut after sorting, so the one left is the nearest hit, not the first met in the tree.
    if (options.firstFoundOnly && hits.size() > 1)
        hits.resize(1);
    return hits;
}

} // namespace scene3d
