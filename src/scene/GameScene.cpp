/*
 * Shows a cube model as a 3D scene and keeps the two in step while layers turn. Set-up frames the
 * cube, builds a node per cubie and places camera, lights and floor. A turn first poses nodes at
 * an angle measured from the model's current state, then commitTurn() rotates the model so that
 * the reached pose becomes the new starting point, adds or updates guiding lines and tells the
 * delegate. Gestures, animated turns, immediate turns and undo all rest on that order: pose first,
 * model second.
 */
#include "scene/GameScene.h"

#include "model/GameResource.h"
#include "model/GameSettings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/scene3d/Action.h"
#include "platform/scene3d/Transaction.h"
#include "scene/CubeFraming.h"
#include "scene/GuidingLineNodes.h"
#include "scene/SceneConversions.h"
#include "scene/SceneImages.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSqrt2 = 1.4142135623730951;
// 10 / tan 15 degrees: the distance at which a 30 degree horizontal field of view spans 20 units.
constexpr double kReferencePlaneDistance = 37.32050807568877;
constexpr double kGLFrameWidth = 20.0;
// Scene units by which the camera comes nearer for each 1.0 of zoom.
constexpr double kZoomTravel = 30.0;
constexpr double kCubieGapRatio = 0.995;
// Turns with a duration up to this run as a single action instead of two eased halves.
constexpr double kActionPathLimit = 0.0001;
constexpr double kCubeIn2DTurnShare = 0.9;
constexpr int kStickerImageSize = 200;
// Out of 200 pixels this leaves a border of 15 on each side.
constexpr double kBlackEdgedStickerSide = 170;
constexpr double kBlackEdgedCornerRadius = 25.5;
constexpr double kIconRatio = 0.9238795325112867; // cos 22.5 degrees
// Compared with the box side that carries the sticker, not with its colour or present direction,
// so the logo travels with its cubie.
constexpr ZZFaceIndex kLogoFace = 4;
constexpr const char* kCubieNodeName = "CUBIE";

foundation::Color white(double level, double alpha = 1.0) {
    return {level, level, level, alpha};
}

QColor toQColor(foundation::Color c) {
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

unsigned packColor(foundation::Color c) {
    return toQColor(c).rgba();
}

std::shared_ptr<scene3d::Light> light(scene3d::LightType type, double level) {
    auto l = scene3d::Light::make(type, white(level));
    l->categoryBitMask = 3;
    return l;
}

} // namespace

std::shared_ptr<GameScene> GameScene::make(int numLayers, std::shared_ptr<ZZCubeModel> cubeModel) {
    return std::make_shared<GameScene>(numLayers, std::move(cubeModel));
}

// Without a model a new one is made. A model passed in must have numLayers layers, because node
// positions are centred with numLayers while the grid positions come from the model.
GameScene::GameScene(int numLayers, std::shared_ptr<ZZCubeModel> cubeModel)
    : m_numLayers(numLayers),
      m_cubeModel(cubeModel ? std::move(cubeModel) : std::make_shared<ZZCubeModel>(numLayers)),
      m_cubeZoom(GameSettings::sharedInstance().cubeZoom()),
      m_usesPhysicallyBasedLighting(GameSettings::sharedInstance().physicallyBasedLighting()) {}

// Converts a rectangle from view points, y down, to scene units, y up, in which the view is 20
// wide. The lower edge becomes the new y. In a 400 x 800 view, 40 units high, the frame (0, 100,
// 400, 600) becomes y = 40 - 700 / 800 * 40 = 5, width 20 and height 30.
QRectF GameScene::_visibleFrame_glWithScnViewVisibleFrame(QRectF frame, QSizeF bounds) {
    const double W = bounds.width();
    const double H = bounds.height();
    const double glH = H / W * kGLFrameWidth;
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    return {x / W * kGLFrameWidth, glH - (y + h) / H * glH,
            std::abs((x + w) / W * kGLFrameWidth - x / W * kGLFrameWidth),
            std::abs(y / H * glH - (y + h) / H * glH)};
}

// At zoom 1 the camera stands the reference distance in front of the untilted cube's near face, so
// the framing does not depend on the cube's depth. The bracket reduces to kZoomTravel: with 3
// layers of 5 units the base is 7.5 + 37.32 = 44.82, and zoom 1.2 brings the camera to 38.82.
double GameScene::_cameraZByCubeZoom(double zoom) const {
    const double base = cubieSizeInScene() * m_numLayers / 2 + kReferencePlaneDistance;
    return base - (zoom - 1) * ((base + kZoomTravel) - base);
}

// Centres the grid on the origin. The integer divisions matter: for n = 3 the offset is s, giving
// -s, 0 and s; for n = 4 it is 2s - s / 2 = 1.5s, giving -1.5s to 1.5s, with the origin between
// the two middle layers.
ZZVector3f GameScene::_cubieNodePositionAtGridPosition(ZZVector3i p, double s, int n) {
    const double o = n % 2 == 1 ? ((n - 1) / 2) * s : (n / 2) * s - s / 2;
    auto coordinate = [&](int g) { return static_cast<float>(g * s - o); };
    return {coordinate(p.x), coordinate(p.y), coordinate(p.z)};
}

void GameScene::setupSceneWithScnViewVisibleFrame(QRectF visibleFrame,
                                                  std::shared_ptr<scene3d::SceneView> scnView, bool) {
    // Stored before the guard, so a later call can hand over another view even when the scene is
    // already built; the nodes are not built twice.
    m_scnView = scnView;
    if (m_isSceneSetup || !scnView)
        return;
    const QSizeF bounds(scnView->boundsSize().x, scnView->boundsSize().y);
    // A view without a size yet has no frame to fit the cube into; a later call, once it has one, sets up.
    if (bounds.width() <= 0 || bounds.height() <= 0 || visibleFrame.width() <= 0 ||
        visibleFrame.height() <= 0) {
        // m_isSceneSetup stays false here, which is what lets the later call try again.
        foundation::logLine("GameScene:: set-up skipped: the view has no size yet");
        return;
    }
    // The fit is measured at m_cubeOrientation, the same angles both containers receive below;
    // measuring at another tilt would let corners pass the margin.
    const CubeFraming framing =
        CubeFraming::inVisibleFrame(visibleFrame, bounds, m_numLayers, m_cubeOrientation);
    _setupSceneWithCubieSize(framing.cubieSize, framing.centre);
    m_isSceneSetup = true;
    m_automaticallyDeviceOrientsToZeroAngles =
        GameSettings::sharedInstance().automaticallyDeviceOrientsToZeroAngles();
    m_cubieNodesContainer->setEulerAngles(m_cubeOrientation);
    m_cubesOrnamentsContainer->setEulerAngles(m_cubeOrientation);
    // A background given before the view had a size could not be fitted then, so it is fitted now.
    if (!m_sceneBackground.isNull())
        applyBackgroundTransform();
    postToDelegate([](GameSceneDelegate& d, GameScene& scene) { d.gameScenedidSetup(scene); });
}

// Builds the node tree. Lights, floor and the two cube containers hang under m_cubeRootNode and
// move with the cube's centre, while the camera and the touch spot hang under m_sceneRootNode and
// do not. The cubies and the ornaments have separate containers, which must be given the same turn
// and scale for lines and marks to stay on the cube.
void GameScene::_setupSceneWithCubieSize(double s, scene3d::Vec3 cubeCenter0_gl) {
    m_cubieSize = s;
    m_sceneRootNode = scene3d::Node::make();
    rootNode()->addChildNode(m_sceneRootNode);
    m_cubeRootNode = scene3d::Node::make();
    m_cubeRootNode->setPosition(cubeCenter0_gl);
    m_sceneRootNode->addChildNode(m_cubeRootNode);

    auto camera = scene3d::Camera::make();
    camera->fieldOfView = 30;
    camera->projectionDirection = scene3d::ProjectionDirection::Horizontal;
    camera->automaticallyAdjustsZRange = true;
    m_cameraNode = scene3d::Node::make();
    m_cameraNode->setCamera(camera);
    m_sceneRootNode->addChildNode(m_cameraNode);

    auto addLight = [&](std::shared_ptr<scene3d::Light> l, scene3d::Vec3 position) {
        auto node = scene3d::Node::make();
        node->setLight(std::move(l));
        node->setPosition(position);
        m_cubeRootNode->addChildNode(node);
        return node;
    };
    addLight(light(scene3d::LightType::Ambient, 0.7), {});
    addLight(light(scene3d::LightType::Omni, 0.3), {0, 0, 20});
    auto shadowLight = light(scene3d::LightType::Directional, 0.5);
    shadowLight->castsShadow = true;
    shadowLight->orthographicScale = 20;
    shadowLight->shadowColor = white(1.0, 0.5);
    shadowLight->shadowRadius = 5;
    shadowLight->shadowSampleCount = 2;
    m_directionalLightNode1 = addLight(shadowLight, {});
    m_directionalLightNode2 = addLight(light(scene3d::LightType::Directional, 0.5), {});
    m_directionalLightNode2->setCastsShadow(false);

    m_cubieNodesContainer = scene3d::Node::make();
    _buildCubieNodesWithCubeModel();
    m_cubeRootNode->addChildNode(m_cubieNodesContainer);
    m_cubesOrnamentsContainer = scene3d::Node::make();
    m_cubeRootNode->addChildNode(m_cubesOrnamentsContainer);

    auto floor = scene3d::Geometry::floor();
    floor->setFloorReflectivity(0.01);
    auto floorMaterial = floor->firstMaterial();
    floorMaterial->diffuse.contents = bundleImage(":/images/wood-floor.jpg");
    // Translation first, then scale, then the turn: with column vectors that is R * S * T.
    floorMaterial->diffuse.contentsTransform =
        scene3d::Mat4::rotation(scene3d::Quat::fromAxisAngle({0, 0, 1}, 0.5235988f)) *
        scene3d::Mat4::scaling({5, 5, 0}) * scene3d::Mat4::translation({0, 0.2f, 0});
    floorMaterial->diffuse.wrapS = scene3d::WrapMode::Repeat;
    floorMaterial->diffuse.wrapT = scene3d::WrapMode::Repeat;
    floorMaterial->locksAmbientWithDiffuse = true;
    floorMaterial->doubleSided = false;
    m_floorNode = scene3d::Node::make();
    m_floorNode->setGeometry(floor);
    m_floorNode->setHidden(!GameSettings::sharedInstance().sceneFloorBackgroundVisible());
    m_cubeRootNode->addChildNode(m_floorNode);

    m_touchSpotNode = makeTouchSpotNode();
    m_sceneRootNode->addChildNode(m_touchSpotNode);
    // A motion manager that is already set is kept; the shared one is just the default.
    if (!m_motionManager)
        m_motionManager = services::MotionManager::shared();
    // Has to come last: it uses the camera, both directional lights, the floor and the cubies'
    // container, which are null until the steps above have run.
    _placeCameraLightsAndFloor();
}

// The camera, the directional lights and the floor keep their places relative to the cube's size in the
// scene: at set-up and after every new framing.
void GameScene::_placeCameraLightsAndFloor() {
    const double s = cubieSizeInScene();
    // Half the cube's edge, the unit for the positions below: 7.5 for 3 layers of 5.
    const auto u = static_cast<float>(m_numLayers * 0.5 * s);
    const auto cameraZ = static_cast<float>(_cameraZByCubeZoom(m_cubeZoom));
    m_cameraNode->setPosition({0, 0, cameraZ});
    const scene3d::Vec3 p1{-0.2f * u, 10, 0.2f * u};
    m_directionalLightNode1->setPosition(p1);
    // Both directional lights are aimed by turning -z onto the wanted direction. This one stands
    // above the cube and points at the cube root's origin.
    m_directionalLightNode1->setOrientation(
        toSceneQuaternion(ZZQuaternionFromVectors({0, 0, -1}, toModelVector(-p1))));
    const scene3d::Vec3 p2{10, -10, cameraZ};
    m_directionalLightNode2->setPosition(p2);
    // Aimed at (0, u, u), the middle of the untilted cube's upper front edge, from below, right
    // and the camera's depth. It therefore has to be aimed again whenever the camera distance or
    // the cube's size is recomputed here.
    m_directionalLightNode2->setOrientation(
        toSceneQuaternion(ZZQuaternionFromVectors({0, 0, -1}, toModelVector(scene3d::Vec3{0, u, u} - p2))));
    // u * sqrt 2 is half the diagonal of a face, the lowest an edge gets when the cube turns about
    // a horizontal axis through its faces; half a cubie is added as clearance. For 3 layers of 5
    // units the floor lies 10.6 + 2.5 = 13.1 below the centre.
    m_floorNode->setPosition(m_cubieNodesContainer->position() +
                             scene3d::Vec3{0, -static_cast<float>(u * kSqrt2 + s / 2), 0});
}

// A desktop window changes size: the cube is framed again as the set-up frames it. The nodes keep the
// set-up's units and the cube's two containers are scaled instead, so that a turn under way, the guiding
// lines and the marks stay where they are on the cube.
void GameScene::relayoutInScnViewVisibleFrame(QRectF visibleFrame) {
    const auto view = m_scnView.lock();
    if (!m_isSceneSetup || !view)
        return;
    const QSizeF bounds(view->boundsSize().x, view->boundsSize().y);
    if (bounds.width() <= 0 || bounds.height() <= 0 || visibleFrame.width() <= 0 ||
        visibleFrame.height() <= 0)
        return;
    const CubeFraming framing =
        CubeFraming::inVisibleFrame(visibleFrame, bounds, m_numLayers, m_cubeOrientation);
    // The scale is taken against the size at set-up, not against the previous scale, so repeated
    // resizing does not add up. Built at 5, a fit of 4 gives 0.8 and a following fit of 6 gives
    // 1.2. m_cubieSize itself must stay as it is, because node positions inside the containers are
    // still computed from it.
    m_layoutScale = framing.cubieSize / m_cubieSize;
    const auto k = static_cast<float>(m_layoutScale);
    scene3d::Transaction::begin();
    // The new framing takes effect at once; animating it would let the cube lag behind the window.
    scene3d::Transaction::setDisableActions(true);
    m_cubieNodesContainer->setScale({k, k, k});
    m_cubesOrnamentsContainer->setScale({k, k, k});
    m_cubeRootNode->setPosition(framing.centre);
    _placeCameraLightsAndFloor();
    scene3d::Transaction::commit();
    if (!m_sceneBackground.isNull())
        applyBackgroundTransform();
}

// Makes the nodes in the order of the model's cubies, an order _cubeNodesForCubes() relies on to
// find a node by index. Nodes refer to the model's own cubies, so they follow its later turns
// without being rebuilt.
void GameScene::_buildCubieNodesWithCubeModel() {
    m_allCubieNodes.clear();
    const bool blackEdged = GameSettings::sharedInstance().cubieStyleOfBlackEdged();
    for (const ZZCubie& cubie : m_cubeModel->allCubies()) {
        // Slightly smaller than its slot: the 0.5 percent left over keeps neighbouring boxes from
        // sharing a plane, where their sides would flicker.
        auto node = SCNCubeNode::cubieNodeWithSize(kCubieGapRatio * m_cubieSize, &cubie);
        node->setName(kCubieNodeName);
        node->setPosition(
            toSceneVector(_cubieNodePositionAtGridPosition(cubie.gridPosition(), m_cubieSize, m_numLayers)));
        node->setOrientation(toSceneQuaternion(cubie.cubieOrientation()));
        m_allCubieNodes.push_back(node);
    }
    // Runs after the loop because it dresses the nodes collected in m_allCubieNodes.
    setCubieStyleOfBlackEdged(blackEdged);
    for (const auto& node : m_allCubieNodes)
        m_cubieNodesContainer->addChildNode(node);
}

void GameScene::setCubieStyleOfBlackEdged(bool blackEdged) {
    // Each box side gets the sticker now facing each direction; a freshly built (unturned) cube has every
    // side facing its own direction. The slot order is the face order.
    for (const auto& node : m_allCubieNodes) {
        const ZZCubie& cubie = *node->cubie();
        std::vector<std::shared_ptr<scene3d::Material>> materials(6);
        for (ZZFaceIndex j = 0; j < 6; ++j) {
            // j is the direction a sticker faces now, side the box side that carries it. After a
            // turn they differ, and since the node itself is turned, the material has to go on the
            // side, not on j.
            const ZZFaceIndex side = cubie.inverseLookupForFacelet(j);
            if (side < 0 || side >= 6)
                continue;
            materials[side] = cubie.isCurrentFaceletVisibleAt(j)
                                  ? _materialForFace(cubie.currentFaceletColorAt(j), j, side,
                                                     cubie.gridPosition(), blackEdged)
                                  : _materialForInvisibleFace();
        }
        // Sides the lookup did not reach are still null and get the black material, so the
        // geometry receives six usable ones.
        for (auto& m : materials)
            if (!m)
                m = _materialForInvisibleFace();
        node->geometry()->setMaterials(std::move(materials));
    }
    for (const auto& mark : m_faceMarks)
        showLabelOfFaceMark(*mark);
}

// Looks in the scene's own palette first, then in the general face colours, then falls back to mid
// grey. With a palette of six, number 2 comes from it, while 7 or a negative number goes on to
// GameResource.
foundation::Color GameScene::stickerColor(int64_t color) const {
    if (m_faceColors && color >= 0 && static_cast<std::size_t>(color) < m_faceColors->size())
        return (*m_faceColors)[static_cast<std::size_t>(color)];
    return GameResource::UIColorForFaceIndex(static_cast<int>(color)).value_or(white(0.5));
}

std::shared_ptr<scene3d::Material> GameScene::_materialForFace(int64_t color, ZZFaceIndex face,
                                                               ZZFaceIndex homeFace, ZZVector3i gridPosition,
                                                               bool styleOfBlackEdged) {
    // The octagon marks the centre sticker of whatever face it looks out of, and the logo stays on the up
    // side's centre sticker: both follow the sticker, not its colour number, which on a scanned cube is an
    // arbitrary cluster number.
    const bool octagon =
        m_cubeModel->isFaceIndexCentered(face, gridPosition) && m_numLayers != 1 && styleOfBlackEdged;
    // Depends on octagon, so the logo appears in the black-edged style alone, and not on a cube of
    // one layer.
    const bool logo = m_showLogo && homeFace == kLogoFace && octagon;
    auto m = scene3d::Material::make();
    m->diffuse.contents =
        cachedStickerImage(stickerColor(color), white(0.1), octagon, logo, styleOfBlackEdged);
    m->locksAmbientWithDiffuse = true;
    m->specular.contents = white(1.0);
    m->shininess = 16;
    // Roughness and metalness are pictures of the same shape as the colour, so sticker and edge
    // can differ within one material: the sticker has 0.4 and 0.1, the edge around it 0.0 and 0.8.
    // The shape flags must match those of the diffuse picture or the shine would not line up with
    // the sticker.
    m->roughness.contents = cachedStickerImage(white(0.4), white(0.0), octagon, false, styleOfBlackEdged);
    m->metalness.contents = cachedStickerImage(white(0.1), white(0.8), octagon, false, styleOfBlackEdged);
    m->lightingModel = m_usesPhysicallyBasedLighting ? scene3d::LightingModel::PhysicallyBased
                                                     : scene3d::LightingModel::Blinn;
    return m;
}

std::shared_ptr<scene3d::Material> GameScene::_materialForInvisibleFace() const {
    auto m = scene3d::Material::make();
    m->diffuse.contents = foundation::Color{0, 0, 0, 1};
    m->specular.contents = white(1.0);
    m->shininess = 32;
    m->roughness.contents = white(0.0);
    m->metalness.contents = white(1.0);
    m->lightingModel = m_usesPhysicallyBasedLighting ? scene3d::LightingModel::PhysicallyBased
                                                     : scene3d::LightingModel::Blinn;
    return m;
}

QImage GameScene::cachedStickerImage(foundation::Color color, foundation::Color background, bool octagon,
                                     bool logo, bool blackEdged) {
    // A 7x7 cube has 294 stickers with three pictures each, but only a few dozen distinct pictures.
    const auto key = std::make_tuple(packColor(color), packColor(background), octagon, logo, blackEdged);
    auto it = m_stickerImages.find(key);
    if (it == m_stickerImages.end()) {
        const QImage* icon = logo ? &bundleImage(":/images/logo.png") : nullptr;
        it = m_stickerImages
                 .emplace(key, _imageForFaceMaterialOfColor(color, background, octagon, icon, blackEdged))
                 .first;
    }
    return it->second;
}

// Draws one square sticker picture. In the black-edged style the sticker is 170 wide at offset 15,
// leaving the background as its edge; otherwise it fills all 200 pixels with square corners. The
// icon is scaled from the sticker, not the picture: 170 * 0.924 = 157 wide at offset 21.5.
QImage GameScene::_imageForFaceMaterialOfColor(foundation::Color color, foundation::Color backgroundColor,
                                               bool showOctagonShape, const QImage* showIconImage,
                                               bool styleOfBlackEdged) {
    QImage image(kStickerImageSize, kStickerImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(toQColor(backgroundColor));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double d = styleOfBlackEdged ? kBlackEdgedStickerSide : kStickerImageSize;
    const double k = (kStickerImageSize - d) / 2;
    const QRectF square(k, k, d, d);
    if (showOctagonShape) {
        const QImage& octagon = bundleImage(":/images/Smoothed_Octagon.png");
        QImage tinted(octagon.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(toQColor(color));
        QPainter tint(&tinted);
        // DestinationIn keeps the fill just where the octagon picture is opaque, so one mask
        // serves any sticker colour and its smooth edge survives.
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, octagon);
        // The painter must let go of the picture before it is drawn into another one.
        tint.end();
        painter.drawImage(square, tinted);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color));
        const double radius = styleOfBlackEdged ? kBlackEdgedCornerRadius : 0;
        painter.drawRoundedRect(square, radius, radius);
    }
    if (showIconImage && !showIconImage->isNull()) {
        const double side = d * kIconRatio;
        const double offset = (kStickerImageSize - side) / 2;
        painter.drawImage(QRectF(offset, offset, side, side), *showIconImage);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

void GameScene::setSceneBackground(const QImage& image) {
    // Kept because the fit depends on the view's shape and is computed again at set-up and after
    // resizing.
    m_sceneBackground = image;
    background().contents = image;
    background().wrapS = scene3d::WrapMode::Repeat;
    background().wrapT = scene3d::WrapMode::Repeat;
    applyBackgroundTransform();
}

void GameScene::applyBackgroundTransform() {
    // Without a view of some size there is nothing to fit yet (0 / 0); set-up fits the kept picture.
    const auto view = m_scnView.lock();
    if (!view || view->boundsSize().x <= 0 || view->boundsSize().y <= 0 || m_sceneBackground.isNull())
        return;
    const double W = view->boundsSize().x;
    const double H = view->boundsSize().y;
    const double w = m_sceneBackground.width();
    const double h = m_sceneBackground.height();
    // The smallest crop that fills the view without distortion: the picture's side that is relatively
    // longer than the view's is cut, the other shown whole (a portrait picture on a portrait view is not
    // magnified beyond what covering the view needs).
    const double viewAspect = W / H;
    const double pictureAspect = w / h;
    // At most one of the two factors falls below 1. A square picture in a 1600 x 900 view has
    // aspects 1 and 1.778, so sx = 1 shows the full width and sy = 0.5625 shows that part of the
    // height.
    const double sx = std::min(1.0, viewAspect / pictureAspect);
    const double sy = std::min(1.0, pictureAspect / viewAspect);
    background().contentsTransform =
        scene3d::Mat4::scaling({static_cast<float>(sx), static_cast<float>(sy), 1});
}

// Before set-up the value is just stored; _placeCameraLightsAndFloor() reads it when the camera
// exists.
void GameScene::setCubeZoom(double zoom) {
    m_cubeZoom = zoom;
    if (m_isSceneSetup)
        m_cameraNode->setPosition({0, 0, static_cast<float>(_cameraZByCubeZoom(zoom))});
}

void GameScene::setUsesPhysicallyBasedLighting(bool value) {
    // Stored first so that materials made later use it; the rest changes those already in the
    // scene, sparing a rebuild.
    m_usesPhysicallyBasedLighting = value;
    if (!m_isSceneSetup)
        return;
    const auto model = value ? scene3d::LightingModel::PhysicallyBased : scene3d::LightingModel::Blinn;
    auto apply = [model](const std::shared_ptr<scene3d::Geometry>& g) {
        if (g)
            for (const auto& m : g->materials())
                m->lightingModel = model;
    };
    for (const auto& node : m_allCubieNodes)
        apply(node->geometry());
    for (const auto& line : guidingLineNodes())
        apply(line->geometry());
    // The orbit view's rings keep the model they are built with, as they do when the view is built again.
    if (m_cubeIn2D.rootNode)
        m_cubeIn2D.rootNode->enumerateHierarchy([&](scene3d::Node& node) {
            if (node.name() == "FACELETBALL_NODE")
                apply(node.geometry());
        });
    for (const auto& mark : m_faceMarks)
        apply(mark->markerNode()->geometry());
}

void GameScene::sceneFloorBackgroundVisible(bool visible) {
    if (m_floorNode)
        m_floorNode->setHidden(!visible);
}

// Dragging across the projected edge of the cube makes a quarter turn. If the edge covers 300
// points, 150 points give 45 degrees. The edge is projected afresh on every call, so zoom and
// window size are taken into account; without a view, or with an edge of no width, the result is
// 0.
double GameScene::convertGestureRotationAngleFromTranslation(double translation) const {
    const auto view = m_scnView.lock();
    if (!view)
        return 0;
    const float edge = static_cast<float>(cubieSizeInScene() * m_numLayers);
    const double a = view->projectPoint({edge, 0, 0}).x - view->projectPoint({0, 0, 0}).x;
    return a != 0 ? translation / a * kHalfPi : 0;
}

// The inverse of the method above with the same measured edge: 45 degrees at 300 points an edge
// gives 150 points.
double GameScene::convertGestureTranslationFromRotationAngle(double angle) const {
    const auto view = m_scnView.lock();
    if (!view)
        return 0;
    const float edge = static_cast<float>(cubieSizeInScene() * m_numLayers);
    const double a = view->projectPoint({edge, 0, 0}).x - view->projectPoint({0, 0, 0}).x;
    return angle / kHalfPi * a;
}

// Searches by where the cubies are now, so the answer changes after each committed turn. An
// unoccupied position, such as one in the hollow or outside the grid, throws instead of returning
// null.
std::shared_ptr<SCNCubeNode> GameScene::_cubeNodeAtGridPosition(ZZVector3i p) const {
    for (const auto& node : m_allCubieNodes)
        if (node->cubie()->gridPosition() == p)
            return node;
    char reason[96];
    std::snprintf(reason, sizeof reason, "cube at (%d, %d, %d) not exists", p.x, p.y, p.z);
    throw std::logic_error(reason);
}

std::vector<std::shared_ptr<SCNCubeNode>>
GameScene::_cubeNodesForCubes(const std::vector<const ZZCubie*>& cubes) const {
    // Node i shows cubie i of the model, whose cubies never move in memory.
    const auto& all = m_cubeModel->allCubies();
    std::vector<std::shared_ptr<SCNCubeNode>> nodes;
    nodes.reserve(cubes.size());
    for (const ZZCubie* cubie : cubes) {
        // The distance from the start of the array is the index, so the cubies passed in must be
        // the model's own, not copies. The check below confirms the node really shows that cubie,
        // else it is searched by position.
        const auto index = static_cast<std::size_t>(cubie - all.data());
        if (index < m_allCubieNodes.size() && m_allCubieNodes[index]->cubie() == cubie)
            nodes.push_back(m_allCubieNodes[index]);
        else
            nodes.push_back(_cubeNodeAtGridPosition(cubie->gridPosition()));
    }
    return nodes;
}

// Sets a pose from the model's state instead of adding to the node's present one. The angle is
// therefore the total since the last committed turn: calling with 10 and then 20 degrees ends at
// 20, not 30, and no rounding builds up during a drag.
void GameScene::_rotateCubeNode(SCNCubeNode& node, ZZVector3i axis, double angle) {
    const ZZQuaternion q = ZZQuaternionMakeWithAxisAngle(axis, static_cast<float>(angle));
    const ZZCubie& cubie = *node.cubie();
    const ZZVector3f home = _cubieNodePositionAtGridPosition(cubie.gridPosition(), m_cubieSize, m_numLayers);
    node.setPosition(toSceneVector(ZZQuaternionRotateVector3f(home, q)));
    // q stands on the left so that the turn is about the cube's axis and comes after the cubie's
    // own orientation; the other order would turn about the cubie's own axes.
    node.setOrientation(toSceneQuaternion(ZZQuaternionMultiply(q, cubie.cubieOrientation())));
}

void GameScene::_rotateCubeNodesOfLayers(const std::set<int>& layers, ZZAxisIndex axis, double angle) {
    const ZZVector3i vector = ZZVectorOfAxisIndex(axis);
    // The model picks the cubies by their present places, so during a turn it must not be rotated
    // yet, or other cubies would be moved.
    for (const auto& node : _cubeNodesForCubes(m_cubeModel->cubiesAffectedByRotationWithAxis(axis, layers)))
        _rotateCubeNode(*node, vector, angle);
}

// Returns a separate list, so callers may change the container's children while walking it; before
// set-up it is empty.
GameScene::GuidingLines GameScene::guidingLineNodes() const {
    GuidingLines lines;
    if (!m_cubesOrnamentsContainer)
        return lines;
    for (const auto& child : m_cubesOrnamentsContainer->childNodes())
        if (auto line = std::dynamic_pointer_cast<SCNGuidingLineNode>(child))
            lines.push_back(std::move(line));
    return lines;
}

void GameScene::_rotateGuidingLineNodesAroundAxisIndex(ZZAxisIndex axis, double angle) {
    const ZZQuaternion q =
        ZZQuaternionMakeWithAxisAngle(ZZVectorOfAxisIndex(axis), static_cast<float>(angle));
    for (const auto& line : guidingLineNodes()) {
        // As with cubies, the angle counts from the committed orientation, which this method
        // leaves unchanged.
        const ZZQuaternion o = ZZQuaternionMultiply(q, line->currentOrientation());
        line->setOrientation(toSceneQuaternion(o));
        line->setPosition(toSceneVector(ZZQuaternionRotateVector3f(line->standOff(), o)));
        // Undoes the line's turn so that its text does not rotate with it.
        if (line->textNode())
            line->textNode()->setOrientation(toSceneQuaternion(ZZQuaternionConjugate(o)));
    }
}

// Animates the guiding lines alone and leaves their committed orientation as it was; a caller that
// wants the turn to last has to commit it.
void GameScene::_rotateGuidingLinesAroundAxisIndex(ZZAxisIndex axis, int rotationDirection, double duration,
                                                   std::function<void()> completion) {
    auto step =
        foundation::whileAlive(weak_from_this(), [axis, rotationDirection,
                                                  duration](GameScene& self, scene3d::Node&, double elapsed) {
            const double progress = duration > 0 ? elapsed / duration : 1.0;
            self._rotateGuidingLineNodesAroundAxisIndex(axis, progress * rotationDirection * kHalfPi);
        });
    m_cubesOrnamentsContainer->runAction(scene3d::Action::customAction(duration, step),
                                         std::move(completion));
}

void GameScene::placeLayersAtAngle(const CubeTurn& turn, double angle) {
    _rotateCubeNodesOfLayers(turn.layers, turn.axis, angle);
    // A turn of single layers leaves the guiding lines standing; a turn of the whole cube takes
    // them along, or they would mark the wrong layers.
    if (!turn.applyToLayer)
        _rotateGuidingLineNodesAroundAxisIndex(turn.axis, angle);
}

void GameScene::rotateLayersByAngle(const CubeTurn& turn, double angle) {
    placeLayersAtAngle(turn, angle);
    cubeIn2DFollowPose(turn, angle);
}

// Animates a turn and commits it at the end. The angle is split in halves: for a quarter turn in
// 0.4 s, the first 0.2 s speeds up to 45 degrees and the second slows down to 90. The callbacks
// hold the scene through weak_from_this(), so a running turn does not keep it alive.
void GameScene::rotateLayers(const CubeTurn& turn, double duration, TurnCompletion completion) {
    const double angle = turn.rotationDirection * kHalfPi;
    // The orbit view reads the model before it turns, and its balls come to rest a little before the cube,
    // so that the next turn never finds one still on its way.
    cubeIn2DFollowTurn(turn, kCubeIn2DTurnShare * duration);
    auto place = foundation::whileAlive(
        weak_from_this(), [turn](GameScene& self, double a) { self.placeLayersAtAngle(turn, a); });
    std::shared_ptr<scene3d::Node> arrow;
    if (turn.showingRotationIndication)
        arrow = showRotationIndication(turn, duration);
    // Commits after the nodes have been given their final pose, since poses are computed from the
    // model. The completion gets the committed turn, which carries the guiding lines just made,
    // not the one passed in.
    auto finish = foundation::whileAlive(weak_from_this(), [turn, completion, arrow](GameScene& self) {
        const CubeTurn committed = self.commitTurn(turn);
        if (arrow)
            arrow->removeFromParentNode();
        if (completion)
            completion(committed);
    });
    if (duration > kActionPathLimit) {
        // The second half begins when the first is due to end, not when its completion happens to run.
        const double begin = scene3d::Transaction::beginTime();
        scene3d::Transaction::begin();
        scene3d::Transaction::setBeginTime(begin);
        scene3d::Transaction::setAnimationDuration(duration / 2);
        scene3d::Transaction::setTimingFunction(scene3d::TimingFunction::EaseIn);
        scene3d::Transaction::setCompletionBlock([place, finish, begin, duration, angle]() mutable {
            scene3d::Transaction::begin();
            scene3d::Transaction::setBeginTime(begin + duration / 2);
            scene3d::Transaction::setAnimationDuration(duration / 2);
            scene3d::Transaction::setTimingFunction(scene3d::TimingFunction::EaseOut);
            scene3d::Transaction::setCompletionBlock(finish);
            place(angle);
            scene3d::Transaction::commit();
        });
        place(angle / 2);
        scene3d::Transaction::commit();
        return;
    }
    char line[96];
    std::snprintf(line, sizeof line,
                  "perform [_cubeNodesContainer runAction:rotationAction1] duration=%.5f...", duration);
    foundation::logLine(line);
    // Too short to animate: one action puts the layers at the full angle, and finish still runs as
    // its completion, so callers see the same sequence as for an animated turn.
    m_cubieNodesContainer->runAction(
        scene3d::Action::run([place, angle](scene3d::Node&) mutable { place(angle); }), finish);
}

// Turns at once, without animation. The order matches the animated version: the orbit view reads
// the unturned model, the nodes are posed, the model is committed, and completion runs before this
// returns.
void GameScene::rotateLayers(const CubeTurn& turn, TurnCompletion completion) {
    cubeIn2DFollowTurn(turn, 0);
    placeLayersAtAngle(turn, turn.rotationDirection * kHalfPi);
    const CubeTurn committed = commitTurn(turn);
    if (completion)
        completion(committed);
}

void GameScene::rotateCubeWithGestureDirection(int gestureDirection, int rotationDirection, double duration,
                                               std::function<void()> completion) {
    // Direction 1 turns about axis 2, any other value about axis 0.
    const ZZAxisIndex axis = gestureDirection == 1 ? 2 : 0;
    rotateLayers(CubeTurn::wholeCube(m_numLayers, axis, rotationDirection), duration,
                 [completion](const CubeTurn&) {
                     if (completion)
                         completion();
                 });
}

// Plays a committed turn backwards. The model already includes the turn, so the nodes start at
// angle 0 and go to a quarter turn the other way; for a turn with direction 1 that is from 0 to
// -90 degrees. The guiding lines it produced go first, so they are not seen during the motion.
void GameScene::undoRotateLayers(const CubeTurn& turn, double duration, std::function<void()> completion) {
    if (turn.applyToLayer)
        _removeGuidingLines(guidingLinesOf(turn.guidingLineNodesGenerated));
    const double fullAngle = -turn.rotationDirection * kHalfPi;
    auto step = foundation::whileAlive(
        weak_from_this(), [turn, duration, fullAngle](GameScene& self, scene3d::Node&, double elapsed) {
            // A zero duration has no middle: it jumps straight to the end instead of dividing by zero.
            const double progress = duration > 0 ? elapsed / duration : 1.0;
            self.rotateLayersByAngle(turn, fullAngle * progress);
        });
    auto done = foundation::whileAlive(weak_from_this(), [turn, completion](GameScene& self) {
        // Told before the model rotates, as in a forward turn, because it works from the state the
        // turn starts at.
        self.cubeIn2DFollowTurn(turn.withRotationDirection(-turn.rotationDirection), 0);
        self.m_cubeModel->rotateCubeLayers(turn.layers, turn.axis, -turn.rotationDirection);
        if (!turn.applyToLayer) {
            const ZZQuaternion q = ZZQuaternionMakeWithAxisAngle(
                ZZVectorOfAxisIndex(turn.axis), static_cast<float>(-turn.rotationDirection * kHalfPi));
            // Makes the pose just reached the lines' committed one; otherwise the next turn of the
            // whole cube would start by jumping them back.
            for (const auto& line : self.guidingLineNodes())
                line->setCurrentOrientation(ZZQuaternionMultiply(q, line->currentOrientation()));
        }
        if (completion)
            completion();
        // Taken from the turn's own record, since the lines have already left the scene, so that
        // the delegate learns which ones went.
        const GuidingLines removed =
            turn.applyToLayer ? guidingLinesOf(turn.guidingLineNodesGenerated) : GuidingLines{};
        self.postToDelegate([turn, removed](GameSceneDelegate& d, GameScene& scene) {
            d.gameSceneDididUndoRotateLayers(scene, turn, removed);
        });
    });
    rootNode()->runAction(scene3d::Action::customAction(duration, step), done);
}

// Ends a turn whose layers are already in place, for instance after rotateLayersByAngle() has
// followed a gesture. The cubie nodes are not moved here, so they should already stand at the full
// quarter turn.
CubeTurn GameScene::cubeNodesDidRotateWithLayers(const CubeTurn& turn) {
    cubeIn2DFollowTurn(turn, 0);
    return commitTurn(turn);
}

// The step where a turn becomes part of the model. The nodes are left alone: their final pose, the
// turn applied to the old state, equals angle 0 in the new state. Calling this twice for one turn
// would rotate the model twice while the nodes show one turn.
CubeTurn GameScene::commitTurn(const CubeTurn& turn) {
    CubeTurn committed = turn;
    // Clears lines carried over from the passed turn, so the result lists just those made by this
    // commit.
    committed.guidingLineNodesGenerated = {};
    // A gesture that ended where it began: the model stays as it is, no lines are made and the
    // delegate is not told.
    if (turn.rotationDirection == 0)
        return committed;
    m_cubeModel->rotateCubeLayers(turn.layers, turn.axis, turn.rotationDirection);
    // Built after the model has rotated, from the turn's axis, layers and direction. A turn of the
    // whole cube makes none; it updates the existing lines below instead.
    if (turn.applyToLayer && turn.addGuidingLines)
        committed.guidingLineNodesGenerated =
            guidingLineNodesOf(_buildGuidingLineNodesResultingFromRotationWithAxisIndex(
                turn.axis, turn.layers, turn.rotationDirection));
    if (!turn.applyToLayer) {
        const ZZQuaternion q = ZZQuaternionMakeWithAxisAngle(
            ZZVectorOfAxisIndex(turn.axis), static_cast<float>(turn.rotationDirection * kHalfPi));
        for (const auto& line : guidingLineNodes())
            line->setCurrentOrientation(ZZQuaternionMultiply(q, line->currentOrientation()));
    }
    postToDelegate([committed](GameSceneDelegate& d, GameScene& scene) {
        d.gameSceneDidRotateWithLayers(scene, committed);
    });
    return committed;
}
