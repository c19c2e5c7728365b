/*
 * Checks the rotation, matrix and interpolation arithmetic, then the node tree that builds on it.
 * The arithmetic tests mostly reach one vector by two routes, such as a quaternion and its matrix,
 * and compare the results within a tolerance because float rounding differs between the routes.
 * The node tests build small trees by hand and read what a child takes from its ancestors: world
 * transform, opacity and hidden state.
 */
#include "platform/scene3d/Math.h"

#include "platform/scene3d/Node.h"

#include <gtest/gtest.h>

using namespace scene3d;

namespace {

constexpr float kPi = static_cast<float>(M_PI);

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(SceneMath, EulerAnglesApplyRollThenYawThenPitch) {
    const Vec3 angles{0.3f, -0.7f, 1.1f};
    const Quat q = Quat::fromEulerAngles(angles);
    // In a product the rightmost rotation acts first, so a vector is turned by 1.1 about z, then
    // -0.7 about y, then 0.3 about x.
    const Quat composed = Quat::fromAxisAngle({1, 0, 0}, angles.x) *
                          Quat::fromAxisAngle({0, 1, 0}, angles.y) * Quat::fromAxisAngle({0, 0, 1}, angles.z);
    const Vec3 v{0.2f, 0.5f, -0.9f};
    expectNear(q.rotate(v), composed.rotate(v));
    expectNear(q.eulerAngles(), angles);
}

TEST(SceneMath, RotationFollowsTheRightHandRuleAndTheMatrixAgrees) {
    const Quat q = Quat::fromAxisAngle({0, 0, 1}, kPi / 2);
    expectNear(q.rotate({1, 0, 0}), {0, 1, 0});
    expectNear(Mat4::rotation(q).transformPoint({1, 0, 0}), {0, 1, 0});
    // A quarter about x takes (0, 1, 0) to (0, 0, 1), and the quarter about y takes that to (1, 0,
    // 0). In the other order the result would be (0, 0, 1).
    const Quat turnXThenY = Quat::fromAxisAngle({0, 1, 0}, kPi / 2) * Quat::fromAxisAngle({1, 0, 0}, kPi / 2);
    expectNear(turnXThenY.rotate({0, 1, 0}), {1, 0, 0});
}

TEST(SceneMath, SlerpTakesTheShorterArcWhenTheEndsHaveOppositeSigns) {
    // 450 degrees is 90 plus a full turn: the same rotation, but the half angle of 225 degrees
    // negates every component of the quaternion. Each step between the two must therefore stay at
    // 90 degrees.
    const Quat at450 = Quat::fromAxisAngle({0, 1, 0}, 2.5f * kPi);
    const Quat at90 = Quat::fromAxisAngle({0, 1, 0}, kPi / 2);
    ASSERT_LT(dot(at450, at90), 0);
    for (float t : {0.25f, 0.5f, 0.75f})
        expectNear(slerp(at450, at90, t).rotate({1, 0, 0}), at90.rotate({1, 0, 0}));
}

TEST(SceneMath, InverseUndoesAWorldTransform) {
    const Mat4 m = Mat4::translation({1, -2, 3}) * Mat4::rotation(Quat::fromAxisAngle({1, 1, 0}, 0.7f)) *
                   Mat4::scaling({2, 0.5f, 3});
    const Vec3 p{0.3f, 0.4f, -5};
    expectNear(m.inverted().transformPoint(m.transformPoint(p)), p, 1e-4f);
}

TEST(SceneNode, WorldTransformAppliesParentScaleAndTheInverseOfThePivot) {
    auto parent = Node::make();
    parent->setScale({2, 2, 2});
    parent->setPosition({1, 0, 0});
    auto cone = Node::make();
    cone->setPivot(Mat4::translation({0, -2.5f, 0}));
    parent->addChildNode(cone);
    // With the pivot moved down by 2.5, the local point (0, -2.5, 0) sits at the node's origin.
    expectNear(cone->worldTransform().transformPoint({0, -2.5f, 0}), {1, 0, 0});
    // The inverse pivot lifts the origin to (0, 2.5, 0), the parent's scale doubles that to (0, 5,
    // 0), and its position moves it to (1, 5, 0).
    expectNear(cone->worldTransform().transformPoint({0, 0, 0}), {1, 5, 0});
}

TEST(SceneNode, RemovedNodesStayUsableAndRemovalIsIdempotent) {
    auto root = Node::make();
    auto child = Node::make();
    child->setName("child");
    root->addChildNode(child);
    EXPECT_EQ(root->childNodeWithName("child", false), child);
    child->removeFromParentNode();
    // By now the child has no parent, so this call must change nothing.
    child->removeFromParentNode();
    EXPECT_TRUE(root->childNodes().empty());
    EXPECT_EQ(child->parentNode(), nullptr);
    EXPECT_EQ(child->name(), "child");
}

TEST(SceneNode, HiddenAncestorHidesDescendantsAndOpacityMultiplies) {
    auto root = Node::make();
    auto mid = Node::make();
    auto leaf = Node::make();
    root->addChildNode(mid);
    mid->addChildNode(leaf);
    mid->setOpacity(0.5f);
    leaf->setOpacity(0.5f);
    EXPECT_FLOAT_EQ(leaf->worldOpacity(), 0.25f);
    EXPECT_FALSE(leaf->isHiddenInTree());
    mid->setHidden(true);
    EXPECT_TRUE(leaf->isHiddenInTree());
}
