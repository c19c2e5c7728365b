/*
 * Generates triangle meshes for the built-in shapes and wraps them in Geometry objects. The curved
 * and flat builders lay vertices out as grids of rows and columns, and a shared helper turns a
 * grid into indexed triangles. Vertices carry position, normal, texture coordinate and tangent,
 * and are repeated wherever two surfaces or the two ends of a texture meet. Triangles wind
 * counter-clockwise seen from the side the normals point to. Finished meshes are held as const, so
 * boxes of equal size can share one, while materials belong to the individual Geometry.
 */
#include "platform/scene3d/Geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace scene3d {
namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kChamferSegments = 1;
constexpr int kConeSegments = 48;
constexpr float kFloorHalfExtent = 500.0f;
// The floor repeats its texture once per this many units.
constexpr float kFloorUnitsPerTexture = 100.0f;

// Expects the vertices row by row, starting at index `first`, with at least two rows and columns
// to produce anything. A 2x2 grid starting at 4 gives the triangles 4, 6, 5 and 5, 6, 7. They are
// counter-clockwise when columns run to the right and rows run down as seen by the viewer, so a
// builder must choose its directions to match.
void appendGridTriangles(GeometryElement& element, std::uint32_t first, int columns, int rows) {
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const std::uint32_t a = first + r * columns + c;
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + columns;
            const std::uint32_t e = d + 1;
            element.indices.insert(element.indices.end(), {a, d, b, b, d, e});
        }
    }
}

// Face frames (right, up, outward normal) as a viewer outside the box sees each face; side faces have +y up,
// the top has the back edge up and the bottom the front edge up.
struct FaceFrame {
    Vec3 right;
    Vec3 up;
    Vec3 normal;
};
// In each entry right x up equals the normal, which the winding depends on. The order (front,
// right, back, left, top, bottom) is also the order of the mesh's elements, so changing it would
// change which element belongs to which side.
constexpr FaceFrame kBoxFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
};

// For an axis-aligned unit vector this picks the matching half size whatever the sign: (0, 0, -1)
// with half sizes (1, 2, 3) gives 3.
float extentAlong(Vec3 axis, Vec3 half) {
    return std::abs(axis.x) * half.x + std::abs(axis.y) * half.y + std::abs(axis.z) * half.z;
}

// Grid coordinates across one face: the chamfer band sampled finely at both ends, the flat middle as one
// span.
std::vector<float> faceSamples(float half, float radius) {
    std::vector<float> s;
    for (int i = 0; i <= kChamferSegments; ++i)
        s.push_back(-half + radius * i / kChamferSegments);
    for (int i = 0; i <= kChamferSegments; ++i)
        s.push_back(half - radius + radius * i / kChamferSegments);
    // Without a chamfer the list is -half, -half, half, half, and a chamfer as large as the half
    // size meets itself in the middle. Dropping equal neighbours prevents strips of zero width.
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

// Builds each face as a flat grid and then pulls its border onto the rounded edge. Neighbouring
// faces each cover half of an edge and meet at the same positions with the same normals, so the
// shading runs on across the seam.
std::shared_ptr<const Mesh> buildBoxMesh(float width, float height, float depth, float chamfer) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 half{width / 2, height / 2, depth / 2};
    // A larger chamfer would turn the inner box inside out, so it is limited to the smallest half
    // size.
    const float r = std::clamp(chamfer, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner{half.x - r, half.y - r, half.z - r};
    for (const FaceFrame& f : kBoxFaces) {
        const float hu = extentAlong(f.right, half);
        const float hv = extentAlong(f.up, half);
        const float hn = extentAlong(f.normal, half);
        const std::vector<float> us = faceSamples(hu, r);
        std::vector<float> vs = faceSamples(hv, r);
        // Rows run top to bottom so that the grid's triangles wind counter-clockwise seen from outside.
        std::reverse(vs.begin(), vs.end());
        GeometryElement element;
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (float v : vs) {
            for (float u : us) {
                const Vec3 p = f.right * u + f.up * v + f.normal * hn;
                // The nearest point of the inner box, which is the full box shrunk by r on every
                // side. Points at distance r from it form the rounded surface.
                const Vec3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                                std::clamp(p.z, -inner.z, inner.z)};
                const Vec3 offset = p - core;
                // In the flat middle of a face this is the face normal. With half sizes of 1 and r
                // = 0.1, the edge point (1, 0.9, 1) has core (0.9, 0.9, 0.9) and normal about
                // (0.707, 0, 0.707), and moves to about (0.971, 0.9, 0.971). The length test keeps
                // a zero offset, as with r = 0, from being normalised.
                const Vec3 n = length(offset) > 0 ? normalize(offset) : f.normal;
                Vertex vert;
                vert.position = r > 0 ? core + n * r : p;
                vert.normal = r > 0 ? n : f.normal;
                // Computed from the flat grid, before rounding, so the texture spans 0 to 1 over
                // the whole face including its chamfer. The top row gets 0.
                vert.texcoord = {(u + hu) / (2 * hu), (hv - v) / (2 * hv)};
                vert.tangent = f.right;
                mesh->vertices.push_back(vert);
            }
        }
        appendGridTriangles(element, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
        mesh->elements.push_back(std::move(element));
    }
    mesh->computeBounds();
    return mesh;
}

// Rows run from the top pole to the bottom one and columns run around the y axis from +z towards
// +x. Fewer than 3 segments would enclose no volume, hence the minimums; 48 segments give 24 steps
// from pole to pole.
std::shared_ptr<const Mesh> buildSphereMesh(float radius, int segments) {
    const int around = std::max(segments, 3);
    const int poleToPole = std::max(around / 2, 2);
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= poleToPole; ++i) {
        const float theta = kPi * i / poleToPole;
        // The last column repeats the first position with texture coordinate 1. Sharing the first
        // column's vertices instead would squeeze the whole texture backwards into the final
        // strip. At the poles a row collapses to one point but keeps separate texture coordinates
        // and tangents.
        for (int j = 0; j <= around; ++j) {
            const float phi = 2 * kPi * j / around;
            const Vec3 n{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
            mesh->vertices.push_back({n * radius,
                                      n,
                                      {static_cast<float>(j) / around, static_cast<float>(i) / poleToPole},
                                      {std::cos(phi), 0, -std::sin(phi)}});
        }
    }
    GeometryElement element;
    appendGridTriangles(element, 0, around + 1, poleToPole + 1);
    mesh->elements.push_back(std::move(element));
    mesh->computeBounds();
    return mesh;
}

// The ring lies in the xz plane around the y axis. Each row is one circle of the pipe, so the pipe
// steps are the columns of the grid. Both directions close on themselves, and both repeat their
// first vertices: 3 by 3 steps need 4 * 4 = 16 vertices.
std::shared_ptr<const Mesh> buildTorusMesh(float ringRadius, float pipeRadius, int ringSegments,
                                           int pipeSegments) {
    const int ringSteps = std::max(ringSegments, 3);
    const int pipeSteps = std::max(pipeSegments, 3);
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= ringSteps; ++i) {
        const float a = 2 * kPi * i / ringSteps;
        const Vec3 radial{std::cos(a), 0, -std::sin(a)};
        for (int j = 0; j <= pipeSteps; ++j) {
            const float b = 2 * kPi * j / pipeSteps;
            // The angle b starts at the outer side of the ring and passes over the top, so b = 0
            // points away from the centre and a quarter turn points up.
            const Vec3 n = radial * std::cos(b) + Vec3{0, std::sin(b), 0};
            mesh->vertices.push_back({radial * ringRadius + n * pipeRadius,
                                      n,
                                      {static_cast<float>(i) / ringSteps, static_cast<float>(j) / pipeSteps},
                                      {-std::sin(a), 0, -std::cos(a)}});
        }
    }
    GeometryElement element;
    appendGridTriangles(element, 0, pipeSteps + 1, ringSteps + 1);
    mesh->elements.push_back(std::move(element));
    mesh->computeBounds();
    return mesh;
}

// The plane stands upright in the xy plane, centred on the origin and facing +z. A width of 2 and
// height of 1 give corners at x = -1 and 1 and y = 0.5 and -0.5.
std::shared_ptr<const Mesh> buildPlaneMesh(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            mesh->vertices.push_back({{(col - 0.5f) * width, (0.5f - row) * height, 0},
                                      {0, 0, 1},
                                      {static_cast<float>(col), static_cast<float>(row)},
                                      {1, 0, 0}});
        }
    }
    GeometryElement element;
    appendGridTriangles(element, 0, 2, 2);
    mesh->elements.push_back(std::move(element));
    mesh->computeBounds();
    return mesh;
}

std::shared_ptr<const Mesh> buildConeMesh(float topRadius, float bottomRadius, float height) {
    auto mesh = std::make_shared<Mesh>();
    // The side's normal leans up by the change of radius per unit of height: radii 0 and 1 over
    // height 2 give 0.5, so the normal points along radial + 0.5 up. Equal radii give a horizontal
    // normal, as on a cylinder. The height must not be zero.
    const float slope = (bottomRadius - topRadius) / height;
    // Side: two rows, top first.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? height / 2 : -height / 2;
        const float radius = row == 0 ? topRadius : bottomRadius;
        for (int j = 0; j <= kConeSegments; ++j) {
            const float phi = 2 * kPi * j / kConeSegments;
            const Vec3 radial{std::sin(phi), 0, std::cos(phi)};
            // When the top radius is 0 these vertices coincide at the tip, yet they stay separate
            // so that each keeps the normal of its own direction.
            mesh->vertices.push_back({radial * radius + Vec3{0, y, 0},
                                      normalize(radial + Vec3{0, slope, 0}),
                                      {static_cast<float>(j) / kConeSegments, static_cast<float>(row)},
                                      {radial.z, 0, -radial.x}});
        }
    }
    GeometryElement side;
    appendGridTriangles(side, 0, kConeSegments + 1, 2);
    mesh->elements.push_back(std::move(side));
    // Caps, each a fan around its centre.
    for (int cap = 0; cap < 2; ++cap) {
        const float radius = cap == 0 ? bottomRadius : topRadius;
        // A pointed end has no cap, so the number of elements varies: the side comes first, then
        // the bottom cap if there is one, then the top cap.
        if (radius <= 0)
            continue;
        const float y = cap == 0 ? -height / 2 : height / 2;
        const Vec3 n{0, cap == 0 ? -1.0f : 1.0f, 0};
        GeometryElement element;
        const auto centre = static_cast<std::uint32_t>(mesh->vertices.size());
        // Caps need vertices of their own, because the side's vertices at the same rim have
        // different normals.
        mesh->vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}, {1, 0, 0}});
        for (int j = 0; j <= kConeSegments; ++j) {
            const float phi = 2 * kPi * j / kConeSegments;
            mesh->vertices.push_back({{std::sin(phi) * radius, y, std::cos(phi) * radius},
                                      n,
                                      {0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi)},
                                      {1, 0, 0}});
        }
        // The rim repeats its first vertex at the end, so a + 1 is valid for the last triangle
        // without wrapping around.
        for (int j = 0; j < kConeSegments; ++j) {
            const std::uint32_t a = centre + 1 + j;
            const std::uint32_t b = a + 1;
            // The rim runs counter-clockwise seen from above. The bottom cap is seen from below,
            // so its triangles take the reverse order.
            if (cap == 0)
                element.indices.insert(element.indices.end(), {centre, b, a});
            else
                element.indices.insert(element.indices.end(), {centre, a, b});
        }
        mesh->elements.push_back(std::move(element));
    }
    mesh->computeBounds();
    return mesh;
}

std::shared_ptr<const Mesh> buildFloorMesh() {
    auto mesh = std::make_shared<Mesh>();
    const float e = kFloorHalfExtent;
    // Gives 500 / 100 = 5, so texture coordinates run from -5 to 5 with 0 at the origin. The
    // texture has to repeat to cover the floor.
    const float t = e / kFloorUnitsPerTexture;
    mesh->vertices = {{{-e, 0, -e}, {0, 1, 0}, {-t, -t}, {1, 0, 0}},
                      {{e, 0, -e}, {0, 1, 0}, {t, -t}, {1, 0, 0}},
                      {{-e, 0, e}, {0, 1, 0}, {-t, t}, {1, 0, 0}},
                      {{e, 0, e}, {0, 1, 0}, {t, t}, {1, 0, 0}}};
    mesh->elements.push_back({Primitive::Triangles, {0, 2, 1, 1, 2, 3}});
    // The bounds are left uncomputed, since the quad's finite size is not meant as the floor's
    // real extent.
    mesh->infinitePlane = true;
    return mesh;
}

} // namespace

// Must be called again after the vertices change. It starts from the first vertex rather than from
// zero, as otherwise a mesh away from the origin would get bounds that reach back to it.
void Mesh::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                     std::min(boundsMin.z, v.position.z)};
        boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                     std::max(boundsMax.z, v.position.z)};
    }
}

Geometry::Geometry(GeometryKind kind, std::shared_ptr<const Mesh> mesh)
    : m_kind(kind), m_mesh(std::move(mesh)) {}

std::shared_ptr<Geometry> Geometry::box(float width, float height, float length, float chamferRadius) {
    // Every cubie of a cube has the same box: build its mesh once and share it while anyone holds it.
    static std::map<std::tuple<float, float, float, float>, std::weak_ptr<const Mesh>> cache;
    // The key uses the exact values passed in, before the chamfer is limited, so two oversized
    // chamfers that produce the same shape still get separate entries.
    const auto key = std::make_tuple(width, height, length, chamferRadius);
    std::shared_ptr<const Mesh> mesh = cache[key].lock();
    if (!mesh) {
        // A miss is the moment to drop entries whose meshes are gone, including the empty one the
        // lookup above may have just inserted. The map therefore does not keep growing as sizes
        // come and go.
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        mesh = buildBoxMesh(width, height, length, chamferRadius);
        cache[key] = mesh;
    }
    // The Geometry itself is new each time, so boxes that share a mesh can still have different
    // materials.
    auto g = std::make_shared<Geometry>(GeometryKind::Box, std::move(mesh));
    g->m_boxSize = {width, height, length};
    g->m_chamferRadius = chamferRadius;
    return g;
}

std::shared_ptr<Geometry> Geometry::sphere(float radius, int segmentCount) {
    return std::make_shared<Geometry>(GeometryKind::Sphere, buildSphereMesh(radius, segmentCount));
}

std::shared_ptr<Geometry> Geometry::torus(float ringRadius, float pipeRadius, int ringSegmentCount,
                                          int pipeSegmentCount) {
    return std::make_shared<Geometry>(
        GeometryKind::Torus, buildTorusMesh(ringRadius, pipeRadius, ringSegmentCount, pipeSegmentCount));
}

std::shared_ptr<Geometry> Geometry::plane(float width, float height) {
    return std::make_shared<Geometry>(GeometryKind::Plane, buildPlaneMesh(width, height));
}

std::shared_ptr<Geometry> Geometry::cone(float topRadius, float bottomRadius, float height) {
    return std::make_shared<Geometry>(GeometryKind::Cone, buildConeMesh(topRadius, bottomRadius, height));
}

std::shared_ptr<Geometry> Geometry::floor() {
    return std::make_shared<Geometry>(GeometryKind::Floor, buildFloorMesh());
}

// The mesh is used as it is, without computing bounds, so the caller must have called
// computeBounds before handing it over.
std::shared_ptr<Geometry> Geometry::custom(std::shared_ptr<const Mesh> mesh) {
    return std::make_shared<Geometry>(GeometryKind::Custom, std::move(mesh));
}

// Creates and stores a material on first use, so later calls return the same object and changes
// made through it apply to this geometry.
std::shared_ptr<Material> Geometry::firstMaterial() {
    if (m_materials.empty())
        m_materials.push_back(Material::make());
    return m_materials.front();
}

} // namespace scene3d
