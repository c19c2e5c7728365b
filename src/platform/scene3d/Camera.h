#pragma once

#include <memory>

// A perspective camera attached to a node; it looks along the node's -z axis with +y up.
namespace scene3d {

enum class ProjectionDirection { Vertical, Horizontal };

struct Camera {
    // Degrees, spanning the view's height (Vertical) or width (Horizontal).
    double fieldOfView{60.0};
    ProjectionDirection projectionDirection{ProjectionDirection::Vertical};
    double zNear{1.0};
    double zFar{100.0};
    // Near and far planes follow the scene's bounds (unbounded geometry such as the floor excluded).
    bool automaticallyAdjustsZRange{false};

    static std::shared_ptr<Camera> make() { return std::make_shared<Camera>(); }
};

} // namespace scene3d
