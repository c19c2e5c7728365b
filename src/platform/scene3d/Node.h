#pragma once

#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Geometry.h"
#include "platform/scene3d/Light.h"
#include "platform/scene3d/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A node of the scene tree: a transform (position, orientation, scale, pivot) relative to its parent and,
// optionally, a geometry, a light or a camera. Nodes are shared: a node removed from the tree stays valid for
// whoever still holds it. Its world transform is parentWorld * T(position) * R(orientation) * S(scale) *
// pivot^-1.
//
// Each animatable value (position, orientation, scale, opacity) has a model value, which the setters change
// at once, and a presented value, which is what is drawn and hit-tested. Outside an animating transaction
// the two are equal; inside one the presented value moves from where it stood to the model value over the
// transaction's duration (see Transaction.h).
namespace scene3d {

class Action;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> make() { return std::make_shared<Node>(); }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    virtual std::string description() const;

    // Tree. Adding a node that has a parent moves it; removing a node without a parent does nothing.
    void addChildNode(const std::shared_ptr<Node>& child);
    void removeFromParentNode();
    std::shared_ptr<Node> parentNode() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<Node>>& childNodes() const { return m_children; }
    // The first node of that name in a depth-first walk (this node excluded), or null.
    std::shared_ptr<Node> childNodeWithName(const std::string& name, bool recursively) const;
    // Calls `visit` for this node and every descendant, parents before children.
    void enumerateHierarchy(const std::function<void(Node&)>& visit);

    Vec3 position() const { return m_position.model; }
    void setPosition(Vec3 position);
    Quat orientation() const { return m_orientation.model; }
    void setOrientation(Quat orientation);
    Vec3 scale() const { return m_scale.model; }
    void setScale(Vec3 scale);
    float opacity() const { return m_opacity.model; }
    void setOpacity(float opacity);
    // The orientation as Euler angles (see Quat::fromEulerAngles) and as axis-angle (axis xyz, angle w).
    Vec3 eulerAngles() const { return m_orientation.model.eulerAngles(); }
    void setEulerAngles(Vec3 angles) { setOrientation(Quat::fromEulerAngles(angles)); }
    Vec4 rotation() const { return m_orientation.model.axisAngle(); }
    void setRotation(Vec4 axisAngle) {
        setOrientation(Quat::fromAxisAngle({axisAngle.x, axisAngle.y, axisAngle.z}, axisAngle.w));
    }

    const Mat4& pivot() const { return m_pivot; }
    void setPivot(const Mat4& pivot) { m_pivot = pivot; }

    Vec3 presentationPosition() const { return m_position.presented; }
    Quat presentationOrientation() const { return m_orientation.presented; }
    Vec3 presentationScale() const { return m_scale.presented; }
    float presentationOpacity() const { return m_opacity.presented; }

    // A hidden node and all its descendants are neither drawn nor hit.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    std::uint64_t categoryBitMask() const { return m_categoryBitMask; }
    void setCategoryBitMask(std::uint64_t mask) { m_categoryBitMask = mask; }
    bool castsShadow() const { return m_castsShadow; }
    void setCastsShadow(bool casts) { m_castsShadow = casts; }

    const std::shared_ptr<Geometry>& geometry() const { return m_geometry; }
    void setGeometry(std::shared_ptr<Geometry> geometry) { m_geometry = std::move(geometry); }
    const std::shared_ptr<Light>& light() const { return m_light; }
    void setLight(std::shared_ptr<Light> light) { m_light = std::move(light); }
    const std::shared_ptr<Camera>& camera() const { return m_camera; }
    void setCamera(std::shared_ptr<Camera> camera) { m_camera = std::move(camera); }

    // Transforms from the presented values, as drawn.
    Mat4 localTransform() const;
    Mat4 worldTransform() const;
    // The product of the presented opacities from the root down to this node.
    float worldOpacity() const;
    // True when this node or an ancestor is hidden.
    bool isHiddenInTree() const;

    // Runs `action` on this node from the next frame on. The completion, if any, runs once on the main loop
    // after the action's last step, never inside this call. Actions of a node that is destroyed are dropped
    // with their completions.
    void runAction(std::shared_ptr<const Action> action, std::function<void()> completion = {});
    void removeAllActions();
    bool hasActions() const;

private:
    template <typename T> struct Animatable {
        T model;
        T presented;
    };
    template <typename T> void assign(Animatable<T>& value, T newValue, int property);
    friend class Animator;

    std::string m_name;
    std::weak_ptr<Node> m_parent;
    std::vector<std::shared_ptr<Node>> m_children;
    Animatable<Vec3> m_position{{}, {}};
    Animatable<Quat> m_orientation{{}, {}};
    Animatable<Vec3> m_scale{{1, 1, 1}, {1, 1, 1}};
    Animatable<float> m_opacity{1, 1};
    Mat4 m_pivot{};
    bool m_hidden{false};
    std::uint64_t m_categoryBitMask{1};
    bool m_castsShadow{true};
    std::shared_ptr<Geometry> m_geometry;
    std::shared_ptr<Light> m_light;
    std::shared_ptr<Camera> m_camera;
};

} // namespace scene3d
