#pragma once

#include "platform/scene3d/Math.h"
#include "platform/scene3d/Node.h"
#include "platform/scene3d/Scene.h"

#include <memory>
#include <vector>

// What a view of a scene knows without drawing: the scene, the node it looks from and its size in logical
// pixels. Projection, unprojection and hit tests are computed here with the very matrices the renderer
// draws with, so a point projected from the scene lands on the pixel that shows it.
namespace scene3d {

struct HitTestResult {
    std::shared_ptr<Node> node;
    // In the node's own space; the normal is unit length and interpolated from the mesh's vertex normals.
    Vec3 localNormal;
    Vec3 localCoordinates;
    Vec3 worldCoordinates;
    // Index of the geometry element hit (a box's face slot).
    int geometryIndex{-1};
    // Distance from the camera along the ray, in world units.
    float distance{0};
};

struct HitTestOptions {
    // Closest: only the nearest hit is returned. All: every hit, nearest first.
    bool firstFoundOnly{false};
    bool ignoreHiddenNodes{true};
    // Surfaces facing away from the ray are skipped, double-sided materials included.
    bool backFaceCulling{true};
};

class SceneView {
public:
    const std::shared_ptr<Scene>& scene() const { return m_scene; }
    void setScene(std::shared_ptr<Scene> scene) { m_scene = std::move(scene); }
    // The node with a camera the view looks from; without one the view looks from a default camera at
    // (0, 0, 10) towards the origin.
    const std::shared_ptr<Node>& pointOfView() const { return m_pointOfView; }
    void setPointOfView(std::shared_ptr<Node> node) { m_pointOfView = std::move(node); }

    // Size in logical pixels (points); the renderer multiplies by its device pixel ratio.
    Vec2 boundsSize() const { return m_size; }
    void setBoundsSize(Vec2 size) { m_size = size; }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // World point to (x, y) in logical pixels from the top-left corner and z the depth 0 (near) to 1 (far).
    Vec3 projectPoint(Vec3 world) const;
    // The inverse of projectPoint.
    Vec3 unprojectPoint(Vec3 viewPoint) const;
    // Every node surface under a view point, nearest first.
    std::vector<HitTestResult> hitTest(Vec2 viewPoint, const HitTestOptions& options = {}) const;

private:
    std::shared_ptr<Scene> m_scene;
    std::shared_ptr<Node> m_pointOfView;
    Vec2 m_size{1, 1};
};

} // namespace scene3d
