/*
 * Keeps each ball as a sphere inside a holder node and moves it by turning the holder. To move a
 * ball, the holder is put on the pivot and the sphere is shifted out to the start point, so that
 * one rotation of the holder carries the sphere along the arc. Timed turns run as an action and
 * end by putting the holder at the ball's place with no shift; drag updates set the holder's
 * rotation directly and leave it on the pivot. Both kinds of move first give up a timed turn still
 * running and raise the ball's move number, which tells a late callback that it is out of date.
 */
#include "scene/ZZCubeIn2DSceneDelegate_SceneKit.h"

#include "model/GameSettings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/Action.h"
#include "platform/scene3d/Transaction.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t kOrbitCategoryBitMask = 16;
constexpr const char* kOrbitNodeName = "ORBIT_NODE";
constexpr const char* kFaceletBallNodeName = "FACELETBALL_NODE";
constexpr double kHalfPi = 1.5707963267948966;
// A ring's pipe is a few pixels thick: a few sides make it round.
constexpr int kRingSegments = 48;
constexpr int kPipeSegments = 6;
constexpr scene3d::Vec3 kViewNormal{0, 0, 1};
// The platform's light grey.
constexpr foundation::Color kLightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1};

// Changes that show at once, also inside a caller's animating transaction. Outside one nothing animates
// anyway, and opening a transaction there would have the animator take one more step: a pose set from an
// action's step would then step that action again at the same instant, and so on for ever.
template <typename Change> void atOnce(Change change) {
    if (scene3d::Transaction::animationDuration() <= 0 || scene3d::Transaction::disableActions()) {
        change();
        return;
    }
    scene3d::Transaction::begin();
    // Has to come before the change, which would otherwise take on the animation of the caller's
    // transaction.
    scene3d::Transaction::setDisableActions(true);
    change();
    scene3d::Transaction::commit();
}

// Narrows the layout's doubles to the scene's floats and keeps z at 0, for places and for offsets
// between two places alike.
scene3d::Vec3 planePoint(QPointF p) {
    return {static_cast<float>(p.x()), static_cast<float>(p.y()), 0};
}

} // namespace

// The handle that the logic keeps. Having a type of its own lets sceneNodeOf tell it from another
// delegate's node.
struct ZZCubeIn2DSceneDelegate_SceneKit::SceneNode : ZZCubeIn2DSceneDelegate::Node {
    std::shared_ptr<scene3d::Node> node;
};

// A ball's handle: the holder hangs in the container and the inherited node, the sphere, hangs in
// the holder. The sphere's place in the view is the holder's position plus the sphere's offset
// turned by the holder.
struct ZZCubeIn2DSceneDelegate_SceneKit::BallNode : SceneNode {
    std::shared_ptr<scene3d::Node> holder;
    // Counts the moves started, so that a move given up knows it no longer owns the holder.
    std::uint64_t moves{0};
    // Filled only while a timed turn is under way. It is filled even when the caller gave no
    // completion, because finishPendingMove takes an empty one to mean that no turn is running.
    std::function<void()> pendingCompletion;
};

ZZCubeIn2DSceneDelegate_SceneKit::ZZCubeIn2DSceneDelegate_SceneKit(
    std::shared_ptr<scene3d::Node> containerNode, std::map<ZZAxisIndex, foundation::Color> orbitColors,
    std::vector<foundation::Color> cubeFaceColors, int ballSegmentCount)
    : m_containerNode(std::move(containerNode)), m_ORBIT_COLORS(std::move(orbitColors)),
      m_CUBE_FACE_COLORS(std::move(cubeFaceColors)), m_ballSegmentCount(ballSegmentCount) {}

// A null handle throws too, since the cast of a null pointer gives null. The reference returned
// points into the handle, so it is valid only while the handle lives.
const std::shared_ptr<scene3d::Node>& ZZCubeIn2DSceneDelegate_SceneKit::sceneNodeOf(const NodePtr& node) {
    const auto* sceneNode = dynamic_cast<const SceneNode*>(node.get());
    if (!sceneNode)
        throw std::logic_error("ZZCubeIn2DSceneDelegate_SceneKit:: not a node of this delegate");
    return sceneNode->node;
}

// A ring's handle fails this cast although sceneNodeOf accepts it: rings have no holder and cannot
// be moved.
ZZCubeIn2DSceneDelegate_SceneKit::BallNode& ZZCubeIn2DSceneDelegate_SceneKit::ballOf(const NodePtr& node) {
    auto* ball = dynamic_cast<BallNode*>(node.get());
    if (!ball)
        throw std::logic_error("ZZCubeIn2DSceneDelegate_SceneKit:: a ball node without a holder");
    return *ball;
}

ZZCubeIn2DSceneDelegate::NodePtr ZZCubeIn2DSceneDelegate_SceneKit::createOrbitNode(ZZAxisIndex orbitAxis,
                                                                                   QPointF center,
                                                                                   double radius,
                                                                                   double tubeRadius) {
    // Checked before anything is built, so an axis without a colour leaves the scene and the mesh
    // table as they were.
    const auto color = m_ORBIT_COLORS.find(orbitAxis);
    if (color == m_ORBIT_COLORS.end())
        throw std::logic_error("ZZCubeIn2DSceneDelegate_SceneKit:: no colour for rings of axis " +
                               std::to_string(orbitAxis));
    // The radius alone is the key, compared exactly, so rings of equal radius must also have equal
    // tube radius. A new key gives an empty entry, which is filled through this reference.
    auto& mesh = m_torusMeshes[radius];
    if (!mesh)
        mesh = scene3d::Geometry::torus(static_cast<float>(radius), static_cast<float>(tubeRadius),
                                        kRingSegments, kPipeSegments)
                   ->mesh();
    // Each ring gets a geometry of its own around the shared mesh, because the colour sits in the
    // geometry's material and rings of equal radius may belong to different axes.
    auto geometry = std::make_shared<scene3d::Geometry>(scene3d::GeometryKind::Torus, mesh);
    auto material = geometry->firstMaterial();
    material->lightingModel = scene3d::LightingModel::PhysicallyBased;
    material->diffuse.contents = color->second;
    material->locksAmbientWithDiffuse = true;
    material->specular.contents = foundation::Color{1, 1, 1, 1};
    material->roughness.contents = foundation::Color{0, 0, 0, 1};
    material->metalness.contents = foundation::Color{0.5, 0.5, 0.5, 1};

    auto handle = std::make_shared<SceneNode>();
    handle->node = scene3d::Node::make();
    handle->node->setName(kOrbitNodeName);
    handle->node->setGeometry(std::move(geometry));
    // The torus lies around +y; a quarter turn about x lays it into the view's plane.
    handle->node->setRotation({1, 0, 0, static_cast<float>(kHalfPi)});
    handle->node->setPosition(planePoint(center));
    handle->node->setCategoryBitMask(kOrbitCategoryBitMask);
    handle->node->setCastsShadow(false);
    m_containerNode->addChildNode(handle->node);
    return handle;
}

ZZCubeIn2DSceneDelegate::NodePtr ZZCubeIn2DSceneDelegate_SceneKit::createFaceletBallNode(int64_t faceletColor,
                                                                                         QPointF position,
                                                                                         double radius) {
    // With six face colours the numbers 0 to 5 pass, and -1 or 6 throws.
    if (faceletColor < 0 || static_cast<std::size_t>(faceletColor) >= m_CUBE_FACE_COLORS.size())
        throw std::logic_error("ZZCubeIn2DSceneDelegate_SceneKit:: no colour number " +
                               std::to_string(faceletColor));
    // Only one sphere mesh is kept. A new radius replaces it, and the geometries per colour must
    // go with it, or the next ball of a known colour would still be drawn at the old radius.
    if (!m_sphereMesh || radius != m_sphereRadius) {
        m_sphereMesh = scene3d::Geometry::sphere(static_cast<float>(radius), m_ballSegmentCount)->mesh();
        m_sphereRadius = radius;
        m_ballGeometries.clear();
    }
    // The material, including the lighting setting read below, is fixed when the first ball of a
    // colour is made; later balls of that colour reuse it unchanged.
    auto& geometry = m_ballGeometries[faceletColor];
    if (!geometry) {
        geometry = std::make_shared<scene3d::Geometry>(scene3d::GeometryKind::Sphere, m_sphereMesh);
        auto material = geometry->firstMaterial();
        material->lightingModel = GameSettings::sharedInstance().physicallyBasedLighting()
                                      ? scene3d::LightingModel::PhysicallyBased
                                      : scene3d::LightingModel::Blinn;
        material->diffuse.contents = m_CUBE_FACE_COLORS[static_cast<std::size_t>(faceletColor)];
        material->locksAmbientWithDiffuse = true;
        material->specular.contents = kLightGray;
        material->roughness.contents = foundation::Color{0, 0, 0, 1};
        material->metalness.contents = foundation::Color{0.8, 0.8, 0.8, 1};
    }

    auto handle = std::make_shared<BallNode>();
    // A new ball starts in the same pose that placeAtRest gives: the holder at the ball's place
    // and the sphere at offset zero.
    handle->holder = scene3d::Node::make();
    handle->holder->setPosition(planePoint(position));
    m_containerNode->addChildNode(handle->holder);
    handle->node = scene3d::Node::make();
    handle->node->setName(kFaceletBallNodeName);
    handle->node->setGeometry(geometry);
    handle->node->setCategoryBitMask(kOrbitCategoryBitMask);
    handle->node->setCastsShadow(false);
    handle->holder->addChildNode(handle->node);
    return handle;
}

// Undoes whatever pose a turn or drag left behind. All three values must change together:
// resetting only the holder's position would leave the sphere off its place by its old offset.
void ZZCubeIn2DSceneDelegate_SceneKit::placeAtRest(BallNode& ball, QPointF position) {
    atOnce([&] {
        ball.holder->setPosition(planePoint(position));
        ball.holder->setOrientation(scene3d::Quat::identity());
        ball.node->setPosition({});
    });
}

// Shows the ball at `start`, ready to swing. With pivot (1, 0) and start (3, 0) the sphere's
// offset is (2, 0), and a quarter turn of the holder then brings it to (1, 2). The orientation is
// reset because a drag may have left the holder turned. Callers wrap this in atOnce, as it opens
// no transaction itself.
void ZZCubeIn2DSceneDelegate_SceneKit::placeAtPivot(BallNode& ball, QPointF pivot, QPointF start) {
    ball.holder->setPosition(planePoint(pivot));
    ball.node->setPosition(planePoint(start - pivot));
    ball.holder->setOrientation(scene3d::Quat::identity());
}

// Stops a running timed turn without moving the ball; the caller poses it next. After a drag
// update or a finished turn there is nothing pending and this does nothing.
void ZZCubeIn2DSceneDelegate_SceneKit::finishPendingMove(BallNode& ball) {
    if (!ball.pendingCompletion)
        return;
    ball.holder->removeAllActions();
    // Posted rather than called, so that the caller's code does not run while the new move is half
    // set up. The exchange empties the field, so the completion cannot run a second time.
    foundation::RunLoop::main().post(std::exchange(ball.pendingCompletion, nullptr));
}

void ZZCubeIn2DSceneDelegate_SceneKit::rotateFaceletBallNode(const NodePtr& ballNode,
                                                             std::function<void()> completion, QPointF pivot,
                                                             double angle, QPointF start, QPointF end,
                                                             double duration) {
    BallNode& ball = ballOf(ballNode);
    finishPendingMove(ball);
    // The number of this move, kept by the callback below to check that no later turn or drag
    // update has taken over the ball.
    const std::uint64_t move = ++ball.moves;
    // No pivot is needed here: the ball goes straight to its end. The completion runs last, when
    // the ball is at rest, so it may start another move of the same ball.
    if (duration <= 0) {
        placeAtRest(ball, end);
        if (completion)
            completion();
        return;
    }
    // The holder turns about the pivot and carries the ball, which still stands at its start.
    atOnce([&] { placeAtPivot(ball, pivot, start); });
    ball.pendingCompletion = completion ? std::move(completion) : std::function<void()>([] {});
    // Weak, so that a running action does not keep a dropped ball alive. If the ball is gone by
    // the end of the turn, its completion is not run.
    std::weak_ptr<Node> weakBall = ballNode;
    ball.holder->runAction(scene3d::Action::rotateBy(static_cast<float>(angle), kViewNormal, duration)
                               ->withTimingMode(scene3d::TimingFunction::EaseOut),
                           [weakBall, move, end] {
                               const auto handle = weakBall.lock();
                               if (!handle)
                                   return;
                               BallNode& b = ballOf(handle);
                               // A newer move owns the holder and has already posted this one's
                               // completion; placing the ball here would tear it off its new path.
                               if (b.moves != move)
                                   return;
                               // Placed at its end explicitly, so that rounding along the arc never leaves a
                               // ball off its place.
                               placeAtRest(b, end);
                               // Taken out of the field before it runs, so that a completion which
                               // starts the next move of this ball is not posted again by
                               // finishPendingMove.
                               std::exchange(b.pendingCompletion, nullptr)();
                           });
}

void ZZCubeIn2DSceneDelegate_SceneKit::rotateFaceletBallNode_onFly(const NodePtr& ballNode,
                                                                   QPointF rotationPivot,
                                                                   QPointF faceletBallPosition0,
                                                                   double byAngle_on_fly, double duration) {
    // The log gives the angle in whole degrees: kHalfPi radians prints as 90.
    if (duration > 0)
        foundation::logLine("ZZCubeIn2DSceneDelegate_SceneKit::rotateFaceletBallNode_onFly(_:rotationPivot:"
                            "faceletBallPosition0:byAngle_on_fly:duration:) called! duration=" +
                            std::to_string(duration) +
                            " byAngle_on_fly=" + std::to_string(std::lround(byAngle_on_fly * 90 / kHalfPi)));
    BallNode& ball = ballOf(ballNode);
    // The angle is counted from faceletBallPosition0, not from the last update, so every call
    // poses the ball afresh: updates of 0.2 and then 0.5 radians show it at 0.5, not 0.7.
    finishPendingMove(ball);
    ++ball.moves;
    const scene3d::Vec4 turned{kViewNormal.x, kViewNormal.y, kViewNormal.z,
                               static_cast<float>(byAngle_on_fly)};
    if (duration <= 0) {
        atOnce([&] {
            placeAtPivot(ball, rotationPivot, faceletBallPosition0);
            ball.holder->setRotation(turned);
        });
        return;
    }
    // Only the turn animates: the holder moves to the pivot at once.
    scene3d::Transaction::begin();
    scene3d::Transaction::setAnimationDuration(duration);
    // atOnce sees the duration just set and opens an inner transaction for the pose. The rotation
    // is set after that one has committed, so it takes the outer duration.
    atOnce([&] { placeAtPivot(ball, rotationPivot, faceletBallPosition0); });
    ball.holder->setRotation(turned);
    scene3d::Transaction::commit();
}
