#include "scene/SCNScene_CubeIn2D.h"

#include "model/GameResource.h"
#include "platform/foundation/Log.h"
#include "scene/ZZCubeIn2DSceneDelegate_SceneKit.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kOrbitCategoryBitMask = 16;

struct OrbitLight {
    double white;
    scene3d::Vec3 eulerAngles;
};
constexpr OrbitLight kOrbitLights[3] = {
    {1.0, {-0.6283185f, -0.47123888f, 0}},
    {1.0, {-1.256637f, -0.31415924f, 0}},
    {0.9, {0.6283185f, 0.47123888f, 0}},
};
// The balls are physically based metals, whose colour is mostly what they reflect; the renderer reflects no
// surroundings, so under the three lights alone they come out dark and green and yellow look alike. An
// ambient light of the view's own stands in for the surroundings.
constexpr double kOrbitAmbientLight = 1.0;

const std::map<ZZAxisIndex, foundation::Color> kOrbitColors = {
    {0, {1.0, 0.2, 0.1, 1}},
    {2, {0, 0.8, 0.1, 1}},
    {4, {0.1, 0.1, 1.0, 1}},
};

void turnChain(std::weak_ptr<ZZCubeIn2DScene> weakScene, std::set<int> layers, ZZAxisIndex around,
               int nRotations, double duration, std::function<void()> completion) {
    // A view removed part way has nothing left to turn; its caller still hears that the turns are over.
    const auto scene = weakScene.lock();
    if (!scene || nRotations == 0) {
        if (completion)
            completion();
        return;
    }
    const int sign = nRotations > 0 ? 1 : -1;
    scene->rotateCubeFaceletBalls(
        layers, around, sign, duration, [weakScene, layers, around, nRotations, sign, duration, completion] {
            turnChain(weakScene, layers, around, nRotations - sign, duration, completion);
        });
}

} // namespace

SCNScene_CubeIn2D::SCNScene_CubeIn2D() : m_cubeIn2DScene(std::make_shared<ZZCubeIn2DScene>()) {}

void SCNScene_CubeIn2D::setUpSceneWithCubeModel(std::shared_ptr<const ZZCubeModel> cubeModel,
                                                const std::shared_ptr<scene3d::Node>& inRootNode,
                                                QSizeF boundingSize) {
    m_cubeModel = cubeModel;
    auto container = scene3d::Node::make();
    inRootNode->addChildNode(container);
    auto addLight = [&](scene3d::LightType type, double white) {
        auto light = scene3d::Light::make(type, {white, white, white, 1});
        light->categoryBitMask = kOrbitCategoryBitMask;
        light->castsShadow = false;
        auto node = scene3d::Node::make();
        node->setLight(std::move(light));
        inRootNode->addChildNode(node);
        return node;
    };
    for (const OrbitLight& l : kOrbitLights)
        addLight(scene3d::LightType::Directional, l.white)->setEulerAngles(l.eulerAngles);
    addLight(scene3d::LightType::Ambient, kOrbitAmbientLight);
    std::vector<foundation::Color> faceColors;
    for (int c = 0; c < 6; ++c)
        faceColors.push_back(*GameResource::UIColorForFaceIndex(c));
    // 48 segments for the one ball a face of a 1x1 has, 8 for the tiny ones of large cubes: the software
    // rasteriser shades vertices on one thread, so the balls' vertices are most of what the view costs.
    const int ballSegments = std::max(8, 48 / cubeModel->numLayers());
    m_cubeIn2DScene->setSceneDelegate(std::make_shared<ZZCubeIn2DSceneDelegate_SceneKit>(
        container, kOrbitColors, std::move(faceColors), ballSegments));
    // The scene graph's y axis points up.
    m_cubeIn2DScene->setupScene(std::move(cubeModel), boundingSize, true);
    m_cubeIn2DScene->createSceneNodes();
}

void SCNScene_CubeIn2D::_beginOnFlyRotatingFaceletBallsWithRotationAxis(ZZAxisIndex rotationAxis,
                                                                        const std::set<int>& layers) {
    foundation::logLine("SCNScene_CubeIn2D::_beginOnFlyRotatingFaceletBalls(rotationAxis:layers:)");
    m_cubeIn2DScene->beginOnFlyRotatingCubeFaceletBalls(layers, rotationAxis);
}

void SCNScene_CubeIn2D::rotateCubeFaceletBalls_onFlyWithCurrentAngle(double currentAngle, double duration) {
    m_cubeIn2DScene->rotateCubeFaceletBalls_onFly(currentAngle, duration);
}

void SCNScene_CubeIn2D::_cancelOnFlyRotatingCubeFaceletBalls() {
    m_cubeIn2DScene->cancelOnFlyRotatingCubeFaceletBalls();
}

void SCNScene_CubeIn2D::_endOnFlyRotatingCubeFaceletBalls() {
    foundation::logLine("SCNScene_CubeIn2D:: _endOnFlyRotatingFaceletBalls().");
    m_cubeIn2DScene->endOnFlyRotatingCubeFaceletBalls();
}

void SCNScene_CubeIn2D::rotateCubeFaceletBallsWithLayers(const std::set<int>& layers, ZZAxisIndex around,
                                                         int nRotations, double duration,
                                                         std::function<void()> completion) {
    if (nRotations == 0)
        m_cubeIn2DScene->rotateCubeFaceletBalls(layers, around, 0, duration, nullptr);
    turnChain(m_cubeIn2DScene, layers, around, nRotations, duration, std::move(completion));
}
