/*
 * Keeps a tree of shared nodes and turns each node's local values into world-space ones. Parents
 * own their children through shared_ptr and children point back weakly, so the links form no
 * ownership cycle. The setters all go through assign, which either hands the change to the shared
 * Animator or writes it at once. The transform and opacity queries read the presented values and
 * walk up the parents on each call, with nothing cached.
 */
#include "platform/scene3d/Node.h"

#include "platform/scene3d/Animator.h"

#include <algorithm>
#include <sstream>

namespace scene3d {
namespace {

// Animations carry their end values as a Quat whatever the property: an opacity of 0.5 travels as
// (0.5, 0, 0, 0).
Quat pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Quat pack(Quat q) {
    return q;
}
Quat pack(float f) {
    return {f, 0, 0, 0};
}

} // namespace

Node::Node() = default;

Node::~Node() {
    for (auto& child : m_children)
        child->m_parent.reset();
}

std::string Node::description() const {
    std::ostringstream s;
    s << "Node '" << m_name << "' (" << m_position.model.x << ", " << m_position.model.y << ", "
      << m_position.model.z << ")";
    return s.str();
}

void Node::addChildNode(const std::shared_ptr<Node>& child) {
    if (!child || child.get() == this)
        return;
    child->removeFromParentNode();
    child->m_parent = weak_from_this();
    m_children.push_back(child);
}

void Node::removeFromParentNode() {
    auto parent = m_parent.lock();
    // Cleared before the erase below, which may release the last reference to this node; no member
    // may be touched after that.
    m_parent.reset();
    if (!parent)
        return;
    std::erase_if(parent->m_children, [this](const auto& c) { return c.get() == this; });
}

std::shared_ptr<Node> Node::childNodeWithName(const std::string& name, bool recursively) const {
    // Direct children are all compared before any is searched, so a match here wins over a deeper
    // one under an earlier sibling.
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child;
    }
    if (recursively) {
        for (const auto& child : m_children) {
            if (auto found = child->childNodeWithName(name, true))
                return found;
        }
    }
    return nullptr;
}

void Node::enumerateHierarchy(const std::function<void(Node&)>& visit) {
    visit(*this);
    // A copy: the visitor may change the tree.
    const auto children = m_children;
    for (const auto& child : children)
        child->enumerateHierarchy(visit);
}

template <typename T> void Node::assign(Animatable<T>& value, T newValue, int property) {
    const auto prop = static_cast<AnimatedProperty>(property);
    const TransactionFrame* t = currentTransaction();
    auto self = weak_from_this().lock();
    // Without a shared_ptr owner, as in a constructor, self is null and the value is set directly.
    // Otherwise the animation starts from the presented value, so a change made midway continues
    // from what is drawn: fading 1 to 0 sets the model to 0 now and leaves presented at 1.
    if (t && t->duration > 0 && !t->disableActions && self) {
        Animator::shared().addAnimation(self, prop, pack(value.presented), pack(newValue), t->duration,
                                        t->beginTime, t->timing, t->group);
        value.model = newValue;
        return;
    }
    // A running animation of this property has to end first, or it could overwrite the presented
    // value set here.
    Animator::shared().cancelAnimation(this, prop);
    value.model = newValue;
    value.presented = newValue;
}

void Node::setPosition(Vec3 position) {
    assign(m_position, position, static_cast<int>(AnimatedProperty::Position));
}
void Node::setOrientation(Quat orientation) {
    assign(m_orientation, orientation, static_cast<int>(AnimatedProperty::Orientation));
}
void Node::setScale(Vec3 scale) {
    assign(m_scale, scale, static_cast<int>(AnimatedProperty::Scale));
}
void Node::setOpacity(float opacity) {
    assign(m_opacity, opacity, static_cast<int>(AnimatedProperty::Opacity));
}

Mat4 Node::localTransform() const {
    Mat4 m = Mat4::translation(m_position.presented) * Mat4::rotation(m_orientation.presented) *
             Mat4::scaling(m_scale.presented);
    if (m_pivot != Mat4::identity())
        m = m * m_pivot.inverted();
    return m;
}

Mat4 Node::worldTransform() const {
    Mat4 m = localTransform();
    // Each ancestor multiplies from the left, so the root's transform is applied last.
    for (auto p = m_parent.lock(); p; p = p->m_parent.lock())
        m = p->localTransform() * m;
    return m;
}

float Node::worldOpacity() const {
    float o = m_opacity.presented;
    for (auto p = m_parent.lock(); p; p = p->m_parent.lock())
        o *= p->m_opacity.presented;
    return o;
}

bool Node::isHiddenInTree() const {
    if (m_hidden)
        return true;
    for (auto p = m_parent.lock(); p; p = p->m_parent.lock())
        if (p->m_hidden)
            return true;
    return false;
}

void Node::runAction(std::shared_ptr<const Action> action, std::function<void()> completion) {
    auto self = weak_from_this().lock();
    // Nothing starts in this case, and the completion is dropped uncalled.
    if (!self || !action)
        return;
    Animator::shared().runAction(self, std::move(action), std::move(completion));
}

void Node::removeAllActions() {
    Animator::shared().removeActions(this);
}

bool Node::hasActions() const {
    return Animator::shared().hasActions(this);
}

} // namespace scene3d
