// The game scene's device-motion tilt and its touch spot.
#include "platform/foundation/Log.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/scene3d/Action.h"
#include "platform/scene3d/SceneView.h"
#include "scene/GameScene.h"

#include <cstdio>

namespace {

constexpr const char* kTouchSpotName = "TOUCH_SPOT";
// The depth (of the view's depth range) at which the spot stands under the finger, its radius in view
// points, and its opacities while touching and at rest.
constexpr float kTouchSpotDepth = 0.95f;
constexpr float kTouchSpotRadius = 22.0f;
constexpr float kTouchingOpacity = 0.6f;
constexpr float kRestingOpacity = 0.2f;
constexpr double kBlinkStep = 0.05;

// Formats a point for the log, for example {12.5, 40}. %g prints at most six significant digits,
// so both numbers with their braces fit well within 64 characters.
std::string pointText(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "{%g, %g}", x, y);
    return text;
}

} // namespace

// Starts following the device's tilt. It needs a scene that is set up, and a second call while
// active does nothing, so a repeated start does not register a second frame callback. The active
// flag is raised last, and _displayLinkUpdate ignores frames until then.
void GameScene::startDisplayLinkUpdate() {
    if (!m_isSceneSetup || m_isDisplayLinkUpdateActive) {
        return;
    }
    // Without a sensor there is nothing to follow, so no frame callback runs at all.
    if (!m_motionManager || !m_motionManager->isDeviceMotionAvailable()) {
        return;
    }
    // The callback gets a weak pointer, so registering it does not by itself keep the scene alive.
    m_displayLink = foundation::RunLoop::main().onFrame(
        foundation::whileAlive(weak_from_this(), [](GameScene& self, double) { self._displayLinkUpdate(); }));
    m_motionManager->startDeviceMotionUpdates();
    foundation::logLine("MotionManager:: startDeviceMotionUpdates!");
    m_isDisplayLinkUpdateActive = true;
}

// Stops the tilt and returns the cube to its untilted pose: both containers get m_cubeOrientation
// again, because the last frame left them at tilted angles. m_motionManager is used without a
// check, since startDisplayLinkUpdate has tested it before raising the active flag.
void GameScene::stopDisplayLinkUpdate() {
    foundation::logLine("GameScene:: -stopDisplayLinkUpdate: ...");
    if (!m_isSceneSetup || !m_isDisplayLinkUpdateActive) {
        return;
    }
    m_displayLink.cancel();
    m_motionManager->stopDeviceMotionUpdates();
    foundation::logLine("MotionManager:: stopDeviceMotionUpdates!");
    m_cubieNodesContainer->setEulerAngles(m_cubeOrientation);
    m_cubesOrnamentsContainer->setEulerAngles(m_cubeOrientation);
    m_isDisplayLinkUpdateActive = false;
    // The next start must not measure the tilt against the reference of the session that ends
    // here.
    m_tilt.resetReference();
    foundation::logLine("GameScene:: -stopDisplayLinkUpdate:!");
}

void GameScene::resetDeviceAttitude() {
    m_tilt.resetReference();
}

void GameScene::_displayLinkUpdate() {
    if (!m_isDisplayLinkUpdateActive || !m_motionManager->isDeviceMotionActive()) {
        return;
    }
    const auto attitude = m_motionManager->deviceMotion();
    // Without a reading the nodes keep the angles of the last frame that had one.
    if (!attitude) {
        return;
    }
    // No result means no movement in this frame. Otherwise both containers take the same angles,
    // which keeps the ornaments aligned with the cubies.
    if (const auto angles =
            m_tilt.update(*attitude, m_cubeOrientation, m_automaticallyDeviceOrientsToZeroAngles)) {
        m_cubieNodesContainer->setEulerAngles(*angles);
        m_cubesOrnamentsContainer->setEulerAngles(*angles);
    }
}

// Builds the spot hidden and as a sphere of radius 1, so that the scale set by placeTouchSpot is
// directly its radius in scene units.
std::shared_ptr<scene3d::Node> GameScene::makeTouchSpotNode() {
    auto sphere = scene3d::Geometry::sphere(1);
    auto material = sphere->firstMaterial();
    material->diffuse.contents = foundation::Color{0, 0, 0, 1};
    material->specular.contents = foundation::Color{0, 0, 0, 1};
    material->emission.contents = foundation::Color{1, 1, 1, 1};
    // Over the cube, not behind it: it stands far back along the ray under the finger.
    material->readsFromDepthBuffer = false;
    auto spot = scene3d::Node::make();
    spot->setName(kTouchSpotName);
    spot->setGeometry(std::move(sphere));
    // Lit by nothing: its emission alone gives its colour.
    spot->setCategoryBitMask(0);
    spot->setCastsShadow(false);
    spot->setHidden(true);
    spot->setOpacity(kRestingOpacity);
    return spot;
}

// Stands the spot under a view point and scales it to a fixed size in view points. If neighbouring
// points lie 0.01 scene units apart at that depth, the scale is 22 * 0.01 = 0.22. Nothing happens
// when the view is gone or the spot has not been made.
void GameScene::placeTouchSpot(double x, double y) {
    const auto view = m_scnView.lock();
    if (!view || !m_touchSpotNode) {
        return;
    }
    const auto px = static_cast<float>(x);
    const auto py = static_cast<float>(y);
    const scene3d::Vec3 at = view->unprojectPoint({px, py, kTouchSpotDepth});
    // One view point at that depth, so that the spot has the same size on the screen wherever it stands.
    const float perPoint = scene3d::length(view->unprojectPoint({px + 1, py, kTouchSpotDepth}) - at);
    m_touchSpotNode->setPosition(at);
    const float radius = kTouchSpotRadius * perPoint;
    m_touchSpotNode->setScale({radius, radius, radius});
}

void GameScene::touchesBeganWithLocationInView(double x, double y) {
    foundation::logLine("GameScene:: touchesBeganWithLocationInView:" + pointText(x, y) + "!");
    if (!m_touchSpotNode) {
        return;
    }
    // A blink still running from a tap would hide the spot under the finger, so it is stopped
    // before the spot is shown.
    m_touchSpotNode->removeAllActions();
    placeTouchSpot(x, y);
    m_touchSpotNode->setHidden(false);
    m_touchSpotNode->setOpacity(kTouchingOpacity);
}

void GameScene::touchesMovedWithLocationInView(double x, double y) {
    placeTouchSpot(x, y);
}

// Dims the spot but leaves it visible where the touch last put it; the end point is only logged.
void GameScene::touchesEndedWithLocationInView(double x, double y) {
    foundation::logLine("GameScene:: touchesEndedWithLocationInView:" + pointText(x, y) + "!");
    if (m_touchSpotNode) {
        m_touchSpotNode->setOpacity(kRestingOpacity);
    }
}

void GameScene::__touchSpotTappedWithLocationInView(double x, double y) {
    if (!m_touchSpotNode) {
        return;
    }
    // An earlier blink is dropped first, so that two sequences never switch the same node in
    // turns.
    m_touchSpotNode->removeAllActions();
    m_touchSpotNode->setOpacity(kTouchingOpacity);
    placeTouchSpot(x, y);
    using scene3d::Action;
    // Two flashes: visible until 0.05, hidden until 0.10, visible until 0.15, then hidden.
    m_touchSpotNode->runAction(Action::sequence({Action::unhide(), Action::wait(kBlinkStep), Action::hide(),
                                                 Action::wait(kBlinkStep), Action::unhide(),
                                                 Action::wait(kBlinkStep), Action::hide()}),
                               foundation::whileAlive(weak_from_this(), [](GameScene& self) {
                                   // Brings the spot back to the state makeTouchSpotNode gave it,
                                   // hidden and at resting opacity.
                                   self.m_touchSpotNode->setHidden(true);
                                   self.m_touchSpotNode->setOpacity(kRestingOpacity);
                               }));
}
