#pragma once

#include "platform/scene3d/Material.h"
#include "platform/scene3d/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainterPath;

// Shapes as triangle meshes. A Mesh is immutable vertex and index data, shared between geometries of the
// same shape (every cubie box of a cube draws one mesh); a Geometry is a mesh plus its material slots.
namespace scene3d {

// One interleaved vertex: position (offset 0), normal (12), texture coordinate (24), tangent (32); 44 bytes.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 texcoord;
    Vec3 tangent;
};
static_assert(sizeof(Vertex) == 44);

enum class Primitive { Triangles, TriangleStrip };

struct GeometryElement {
    Primitive primitive{Primitive::Triangles};
    std::vector<std::uint32_t> indices;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<GeometryElement> elements;
    Vec3 boundsMin;
    Vec3 boundsMax;
    // An unbounded plane (the floor): drawn large, hit-tested analytically, left out of bounds.
    bool infinitePlane{false};

    // Recomputes boundsMin/boundsMax from the vertices.
    void computeBounds();
};

enum class GeometryKind { Box, Sphere, Torus, Plane, Cone, Floor, Text, Custom };

class Geometry {
public:
    Geometry(GeometryKind kind, std::shared_ptr<const Mesh> mesh);

    // Centred; width along x, height along y, length along z. Six elements in the order front (+z),
    // right (+x), back (-z), left (-x), top (+y), bottom (-y), each with its own material slot. The flat
    // part of each face has exactly axis-aligned normals; the chamfer is rounded.
    static std::shared_ptr<Geometry> box(float width, float height, float length, float chamferRadius);
    // `segmentCount` around the equator and half as many from pole to pole (at least 3 and 2): small spheres
    // need few, and every vertex costs the same however small the sphere is drawn.
    static std::shared_ptr<Geometry> sphere(float radius, int segmentCount = 48);
    // In the x-z plane around +y, with `ringSegmentCount` around the ring and `pipeSegmentCount` around the
    // pipe (each at least 3).
    static std::shared_ptr<Geometry> torus(float ringRadius, float pipeRadius, int ringSegmentCount = 48,
                                           int pipeSegmentCount = 16);
    // In the x-y plane facing +z, centred.
    static std::shared_ptr<Geometry> plane(float width, float height);
    // Axis +y, centred: bottom radius at y = -height/2, top radius at +height/2.
    static std::shared_ptr<Geometry> cone(float topRadius, float bottomRadius, float height);
    // The infinite plane y = 0 facing +y. Texture coordinates run one unit per 100 scene units.
    static std::shared_ptr<Geometry> floor();
    // `utf8` in the application's default font, `fontSize` scene units high, extruded `extrusionDepth` along
    // z and centred in z; the baseline starts at the origin, y up. Two elements: the caps, then the walls.
    // The mesh bounds give the text's bounding box. Needs a QGuiApplication for the font.
    static std::shared_ptr<Geometry> text(const std::string& utf8, float extrusionDepth, float fontSize);
    // The same for an outline drawn by the caller in a painter's coordinates (y down, baseline at y = 0),
    // scaled by `scale` into scene units: text with shapes of its own, such as glyphs no font has.
    static std::shared_ptr<Geometry> extrudedOutline(const QPainterPath& outline, float extrusionDepth,
                                                     float scale);
    // A mesh built by the caller (tubes and other custom shapes).
    static std::shared_ptr<Geometry> custom(std::shared_ptr<const Mesh> mesh);

    GeometryKind kind() const { return m_kind; }
    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }

    // Element i draws with materials()[i % size]; an empty list draws a default white material.
    const std::vector<std::shared_ptr<Material>>& materials() const { return m_materials; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) {
        m_materials = std::move(materials);
    }
    // The first material, created on first use, as most single-material shapes want.
    std::shared_ptr<Material> firstMaterial();

    // Box size and chamfer as built (zero for other kinds).
    Vec3 boxSize() const { return m_boxSize; }
    float chamferRadius() const { return m_chamferRadius; }

    double floorReflectivity() const { return m_floorReflectivity; }
    void setFloorReflectivity(double value) { m_floorReflectivity = value; }

private:
    GeometryKind m_kind;
    std::shared_ptr<const Mesh> m_mesh;
    std::vector<std::shared_ptr<Material>> m_materials;
    Vec3 m_boxSize;
    float m_chamferRadius{0};
    double m_floorReflectivity{0.25};
};

} // namespace scene3d
