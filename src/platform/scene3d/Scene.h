#pragma once

#include "platform/scene3d/Material.h"
#include "platform/scene3d/Node.h"

#include <memory>

// A scene: a root node and the picture drawn behind everything. The background image is stretched over the
// whole view with texture coordinates 0..1 from the view's top-left corner, run through its contents
// transform and wrap modes.
namespace scene3d {

class Scene {
public:
    Scene() : m_rootNode(Node::make()) { m_background.contents = foundation::Color{0, 0, 0, 1}; }
    virtual ~Scene() = default;

    const std::shared_ptr<Node>& rootNode() const { return m_rootNode; }
    MaterialProperty& background() { return m_background; }
    const MaterialProperty& background() const { return m_background; }

private:
    std::shared_ptr<Node> m_rootNode;
    MaterialProperty m_background;
};

} // namespace scene3d
