/*
 * Checks what the scene holds once it is set up: cube size and place, camera, cubie nodes, lights,
 * sticker materials, background and floor. Most tests build a scene through the fixture and read
 * its nodes back; those about set-up itself create the view and scene by hand, so that they
 * control the order of calls. Sticker pictures are judged by sampling a few telling pixels.
 * Delegate messages arrive only when the loop is run, so tests that count them run it first.
 */
#include "SceneTestSupport.h"
#include "scene/SceneImages.h"

#include <QColor>
#include <cmath>

namespace {

// The camera's distance from the cube's front face at zoom 1; the tests add half the cube's edge
// to get the camera's z.
constexpr double kReference = 37.32050807568877;

// Only for properties that hold a picture; those with a plain colour are read through color().
QColor pixel(const scene3d::MaterialProperty& p, int x, int y) {
    return p.image()->pixelColor(x, y);
}

// The point (23, 23) lies inside the rounded square's corner but outside the octagon's cut corner, where the
// dark background shows.
bool isOctagon(const scene3d::Material& m) {
    return pixel(m.diffuse, 23, 23).red() < 40;
}

// Each channel may be off by 2: (205, 204, 198) passes, (204, 204, 196) fails on red.
bool isWhiteSticker(QColor c) {
    return std::abs(c.red() - 207) <= 2 && std::abs(c.green() - 204) <= 2 && std::abs(c.blue() - 196) <= 2;
}

// The index is a side of the node itself, which stays with the cubie when it turns. After a turn,
// find the side facing a given way with inverseLookupForFacelet first.
const scene3d::Material& slot(const SCNCubeNode& node, int face) {
    return *node.geometry()->materials()[face];
}

// Looks up by the present grid position, so after a turn it gives the cubie that has moved there.
std::shared_ptr<SCNCubeNode> nodeAt(const GameScene& scene, ZZVector3i p) {
    return scene._cubeNodeAtGridPosition(p);
}

} // namespace

// The view's width becomes 20 units and y is counted from the bottom. In the second case 400
// points make 20 units, a factor of 0.05; the frame's lower edge is at 300 points from the top, so
// its y is 40 - 15 = 25.
TEST_F(SceneTest, GLFrameMapsViewPointsOntoATwentyUnitPlane) {
    struct Case {
        QRectF frame;
        QSizeF bounds;
        QRectF expected;
    };
    const Case cases[] = {
        {{0, 0, 400, 800}, {400, 800}, {0, 0, 20, 40}},
        {{0, 100, 400, 200}, {400, 800}, {0, 25, 20, 10}},
        {{100, 0, 200, 100}, {400, 200}, {5, 5, 10, 5}},
    };
    for (const Case& c : cases) {
        const QRectF r = GameScene::_visibleFrame_glWithScnViewVisibleFrame(c.frame, c.bounds);
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-9);
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-9);
    }
}

TEST_F(SceneTest, CubeTakesOneOverOnePointTwoOfTheShorterSideAndSitsInTheFrameCentre) {
    // An untilted cube in a wide visible frame across the middle of the view: the height decides.
    view = std::make_shared<scene3d::SceneView>();
    view->setBoundsSize({400, 800});
    scene = GameScene::make(3);
    // The frame measures 20 by 10 units. The shorter side gives an edge of 10 / 1.2 = 8.33 and a
    // cubie of about 2.78.
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 300, 400, 200), view, false);
    EXPECT_NEAR(scene->cubieSize(), 10 / (1.2 * 3), 1e-4);
    // The distance is kept from the front face and not from the centre, so half the edge is added.
    EXPECT_NEAR(scene->cameraNode()->position().z, 3 * scene->cubieSize() / 2 + kReference, 1e-4);
    // A tall frame over the upper part: the width decides, and its centre is 5 units up a 40-unit-high
    // plane.
    scene = GameScene::make(3);
    // The frame is 20 by 30 units and spans 10 to 40 from the bottom. Its centre is at 25, which
    // is 5 above the plane's middle at 20.
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, 400, 600), view, false);
    EXPECT_NEAR(scene->cubieSize(), 20 / (1.2 * 3), 1e-4);
    const scene3d::Vec3 c = scene->cubeRootNode()->position();
    EXPECT_NEAR(c.x, 0, 1e-5);
    EXPECT_NEAR(c.y, 5, 1e-5);
}

TEST_F(SceneTest, CameraMovesThirtyUnitsPerUnitOfZoom) {
    makeScene(3);
    const double base = scene->_cameraZByCubeZoom(1);
    // The camera stands at base + 30 * (1 - zoom), so a smaller zoom moves it away and the cube
    // looks smaller.
    EXPECT_NEAR(base, scene->cubieSize() * 3 / 2 + kReference, 1e-9);
    EXPECT_NEAR(scene->_cameraZByCubeZoom(0.5), base + 15, 1e-9);
    EXPECT_NEAR(scene->_cameraZByCubeZoom(0), base + 30, 1e-9);
    scene->setCubeZoom(0.5);
    // The setter moves the node at once, without a run of the loop. The tolerance is wider than
    // above because node positions are floats.
    EXPECT_NEAR(scene->cameraNode()->position().z, base + 15, 1e-4);
}

TEST_F(SceneTest, NodesAreCentredOnTheContainerOrigin) {
    for (int n : {2, 3, 4}) {
        // With size 1 the centres run from -(n - 1) / 2 to (n - 1) / 2: -1 to 1 for order 3, -1.5
        // to 1.5 for order 4.
        const ZZVector3f lo = GameScene::_cubieNodePositionAtGridPosition({0, 0, 0}, 1.0, n);
        const ZZVector3f hi = GameScene::_cubieNodePositionAtGridPosition({n - 1, n - 1, n - 1}, 1.0, n);
        EXPECT_FLOAT_EQ(lo.x, -(n - 1) / 2.0f) << n;
        EXPECT_FLOAT_EQ(hi.z, (n - 1) / 2.0f) << n;
    }
}

TEST_F(SceneTest, SetUpBuildsOneNamedNodePerCubieOnceAndTellsTheDelegateLater) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    view = std::make_shared<scene3d::SceneView>();
    view->setBoundsSize({400, 800});
    scene = GameScene::make(3);
    scene->setDelegate(delegate);
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, 400, 800), view, false);
    // The message is posted to the loop and not sent from inside the set-up call, so nothing has
    // been heard yet.
    EXPECT_TRUE(delegate->events.empty());
    loop.runPending();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"setup"});
    // 27 places less the hidden one in the middle.
    ASSERT_EQ(scene->allCubieNodes().size(), 26u);
    for (std::size_t i = 0; i < 26; ++i) {
        // Compares addresses: node i belongs to the model's own cubie i, not to a copy, so a turn
        // of the model is seen through the node.
        EXPECT_EQ(scene->allCubieNodes()[i]->cubie(), &scene->cubeModel()->allCubies()[i]);
        EXPECT_EQ(scene->allCubieNodes()[i]->name(), "CUBIE");
    }
    // The box is slightly smaller than its grid cell, which leaves a gap of 0.005 of a cubie
    // between neighbours.
    EXPECT_NEAR(scene->allCubieNodes()[0]->geometry()->boxSize().x, 0.995 * scene->cubieSize(), 1e-5);

    // A second set-up with another frame must neither add nodes nor tell the delegate again.
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, 200, 200), view, false);
    loop.runPending();
    EXPECT_EQ(scene->allCubieNodes().size(), 26u);
    EXPECT_EQ(scene->cubieNodesContainer()->childNodes().size(), 26u);
    EXPECT_EQ(delegate->events.size(), 1u);
}

TEST_F(SceneTest, DirectionalLightsShineTowardsTheirAimPoints) {
    makeScene(3);
    int directional = 0;
    for (const auto& child : scene->cubeRootNode()->childNodes()) {
        if (!child->light() || child->light()->type != scene3d::LightType::Directional)
            continue;
        ++directional;
        const scene3d::Vec3 p = child->position();
        const float u = 1.5f * static_cast<float>(scene->cubieSize());
        // The light that casts the shadow aims at the cube's centre, the other at (0, u, u), the
        // middle of the front upper edge.
        const scene3d::Vec3 aim = child->light()->castsShadow ? scene3d::Vec3{} : scene3d::Vec3{0, u, u};
        // A light shines along its node's own -Z axis, so turning that axis by the orientation
        // gives the beam's direction.
        const scene3d::Vec3 shine = child->orientation().rotate({0, 0, -1});
        // A cosine above 0.99999 allows an error of about a quarter of a degree.
        EXPECT_GT(scene3d::dot(shine, scene3d::normalize(aim - p)), 0.99999f);
        EXPECT_EQ(child->light()->categoryBitMask, 3u);
    }
    // Without this count the loop would pass even if no directional light were found.
    EXPECT_EQ(directional, 2);
}

// The four lights under the cube root: levels of white, places (u is half the cube's edge), and the one
// shadow, whose white colour lightens rather than darkens.
TEST_F(SceneTest, LightsHaveTheirLevelsPlacesAndShadow) {
    makeScene(3);
    const float u = 1.5f * static_cast<float>(scene->cubieSize());
    const float cameraZ = scene->cameraNode()->position().z;
    struct Expected {
        scene3d::LightType type;
        double level;
        scene3d::Vec3 position;
        bool castsShadow;
    };
    // The rows follow the order in which the lights hang under the cube root, since they are
    // compared by index. The last light is placed as deep as the camera.
    const std::vector<Expected> table{
        {scene3d::LightType::Ambient, 0.7, {0, 0, 0}, false},
        {scene3d::LightType::Omni, 0.3, {0, 0, 20}, false},
        {scene3d::LightType::Directional, 0.5, {-0.2f * u, 10, 0.2f * u}, true},
        {scene3d::LightType::Directional, 0.5, {10, -10, cameraZ}, false},
    };
    std::vector<std::shared_ptr<scene3d::Node>> lights;
    for (const auto& child : scene->cubeRootNode()->childNodes())
        if (child->light())
            lights.push_back(child);
    // An assertion, because the loop below indexes both lists by the table's size.
    ASSERT_EQ(lights.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const scene3d::Light& light = *lights[i]->light();
        EXPECT_EQ(light.type, table[i].type) << i;
        EXPECT_EQ(light.color, (foundation::Color{table[i].level, table[i].level, table[i].level, 1})) << i;
        EXPECT_EQ(light.categoryBitMask, 3u) << i;
        EXPECT_LT(scene3d::length(lights[i]->position() - table[i].position), 1e-5f) << i;
        EXPECT_EQ(light.castsShadow, table[i].castsShadow) << i;
    }
    // Index 2 is the one row of the table with a shadow.
    const scene3d::Light& shadow = *lights[2]->light();
    EXPECT_EQ(shadow.orthographicScale, 20);
    EXPECT_EQ(shadow.shadowColor, (foundation::Color{1, 1, 1, 0.5}));
    EXPECT_EQ(shadow.shadowRadius, 5);
    EXPECT_EQ(shadow.shadowSampleCount, 2);
}

// Stickers: glossy highlights (white, shininess 16), rough 0.4 and metalness 0.1 on the sticker, smooth 0 and
// metallic 0.8 on the plastic around it. Sides without a sticker: black, white highlight of shininess 32,
// smooth and fully metallic.
TEST_F(SceneTest, StickerAndPlasticMaterialsHaveTheirHighlightsRoughnessAndMetalness) {
    makeScene(3);
    const auto corner = nodeAt(*scene, {2, 2, 2});
    const scene3d::Material& sticker = slot(*corner, 0);
    EXPECT_EQ(sticker.specular.color(), (foundation::Color{1, 1, 1, 1}));
    EXPECT_EQ(sticker.shininess, 16);
    // Roughness and metalness are pictures here, with levels scaled to 255: 0.4 gives 102, 0.1
    // gives 26 and 0.8 gives 204. The pixel (100, 100) lies on the sticker and (2, 2) on the
    // plastic in the corner.
    EXPECT_EQ(pixel(sticker.roughness, 100, 100).red(), 102);
    EXPECT_EQ(pixel(sticker.roughness, 2, 2).red(), 0);
    EXPECT_EQ(pixel(sticker.metalness, 100, 100).red(), 26);
    EXPECT_EQ(pixel(sticker.metalness, 2, 2).red(), 204);
    EXPECT_EQ(pixel(sticker.diffuse, 2, 2).red(), 26);
    // Side 2 of this corner has no sticker, so its properties are plain colours and are read
    // without pixel().
    const scene3d::Material& plastic = slot(*corner, 2);
    EXPECT_EQ(plastic.diffuse.color(), (foundation::Color{0, 0, 0, 1}));
    EXPECT_EQ(plastic.specular.color(), (foundation::Color{1, 1, 1, 1}));
    EXPECT_EQ(plastic.shininess, 32);
    EXPECT_EQ(plastic.roughness.color().r, 0);
    EXPECT_EQ(plastic.metalness.color().r, 1);
}

TEST_F(SceneTest, StickerSlotsOctagonsAndLogoByCubieKind) {
    makeScene(3);
    // Corner (2, 2, 2): front, right and top stickers; the rest black.
    const auto corner = nodeAt(*scene, {2, 2, 2});
    for (int f = 0; f < 6; ++f) {
        // This corner shows its front (0), right (1) and top (4) sides.
        const bool sticker = f == 0 || f == 1 || f == 4;
        EXPECT_EQ(slot(*corner, f).diffuse.hasImage(), sticker) << "face " << f;
        if (sticker) {
            EXPECT_FALSE(isOctagon(slot(*corner, f)));
        }
    }
    // Only a centre gets the octagon; the edge cubie beside it keeps the rounded square.
    EXPECT_TRUE(isOctagon(slot(*nodeAt(*scene, {1, 1, 2}), 0))) << "front centre";
    EXPECT_FALSE(isOctagon(slot(*nodeAt(*scene, {1, 2, 2}), 0))) << "front edge";

    // Order 1 has six stickers and no octagon; even orders have no centres.
    makeScene(1);
    // The single cubie is the middle of each side, yet it must not be drawn as a centre.
    for (int f = 0; f < 6; ++f) {
        EXPECT_TRUE(slot(*scene->allCubieNodes()[0], f).diffuse.hasImage());
        EXPECT_FALSE(isOctagon(slot(*scene->allCubieNodes()[0], f)));
    }
    makeScene(4);
    for (const auto& node : scene->allCubieNodes())
        for (int f = 0; f < 6; ++f)
            if (slot(*node, f).diffuse.hasImage()) {
                // The check for a picture comes first, because isOctagon reads a pixel and the
                // black sides have none.
                EXPECT_FALSE(isOctagon(slot(*node, f)));
            }
}

TEST_F(SceneTest, PlainStyleDrawsFullSquaresWithoutOctagonOrLogo) {
    makeScene(3);
    // The logo stays switched on throughout, so its absence at the end is due to the style alone.
    scene->setShowLogo(true);
    scene->setCubieStyleOfBlackEdged(true);
    const auto up = nodeAt(*scene, {1, 2, 1});
    EXPECT_FALSE(isWhiteSticker(pixel(slot(*up, 4).diffuse, 100, 100))) << "logo in the middle";
    // A point away from the logo shows that the sticker itself is white, so the check before it
    // did see the logo.
    EXPECT_TRUE(isWhiteSticker(pixel(slot(*up, 4).diffuse, 100, 30)));
    EXPECT_NEAR(pixel(slot(*up, 4).diffuse, 5, 100).red(), 26, 1) << "black edge";
    scene->setCubieStyleOfBlackEdged(false);
    EXPECT_TRUE(isWhiteSticker(pixel(slot(*up, 4).diffuse, 100, 100)));
    EXPECT_TRUE(isWhiteSticker(pixel(slot(*up, 4).diffuse, 1, 1))) << "square reaches the corner";
}

TEST_F(SceneTest, RestyleAfterAWholeCubeTurnKeepsOctagonsAndLogoWithTheCentreStickers) {
    makeScene(3);
    scene->setShowLogo(true);
    // x: the up centre (colour 4) comes to the front.
    scene->rotateLayers(turn({0, 1, 2}, 0, 1, false), {});
    // Restyling makes the stickers anew while the cubies are away from home. The octagon and logo
    // must follow the cubie's own side, not the place it now occupies.
    scene->setCubieStyleOfBlackEdged(true);
    const ZZVector3i centres[6] = {{1, 1, 2}, {2, 1, 1}, {1, 1, 0}, {0, 1, 1}, {1, 2, 1}, {1, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        const auto node = nodeAt(*scene, centres[f]);
        // Gives the node's own side that now faces f. For f = 0 the node is the former up centre,
        // and its side 4 is the one in front.
        const int side = node->cubie()->inverseLookupForFacelet(f);
        EXPECT_TRUE(isOctagon(slot(*node, side))) << "centre now facing " << f;
    }
    const auto front = nodeAt(*scene, {1, 1, 2});
    // Makes sure the turn did bring the up centre to the front; otherwise the logo check would
    // look at the wrong cubie.
    EXPECT_EQ(front->cubie()->currentFaceletColorAt(0), 4);
    const QColor logoPixel =
        pixel(slot(*front, front->cubie()->inverseLookupForFacelet(0)).diffuse, 100, 100);
    EXPECT_FALSE(isWhiteSticker(logoPixel)) << "the logo went with the white centre";
}

TEST_F(SceneTest, BackgroundFillsTheViewWithTheSmallestCrop) {
    struct Case {
        QSize image;
        // The share of the picture's width and height that remains in view. The view is half as
        // wide as high: a square picture keeps 0.5 of its width, while one of 400 by 1000 keeps
        // its width and 0.4 / 0.5 = 0.8 of its height.
        float sx, sy;
    };
    // A portrait picture on a portrait view is cut only as much as covering the view needs.
    const Case cases[] = {{{100, 100}, 0.5f, 1},
                          {{200, 100}, 0.25f, 1},
                          {{500, 1000}, 1, 1},
                          {{400, 1000}, 1, 0.8f},
                          {{600, 1000}, 0.5f / 0.6f, 1}};
    for (const Case& c : cases) {
        makeScene(3, 400, 800);
        QImage image(c.image, QImage::Format_RGB32);
        image.fill(Qt::gray);
        scene->setSceneBackground(image);
        const scene3d::Mat4& m = scene->background().contentsTransform;
        EXPECT_FLOAT_EQ(m.at(0, 0), c.sx);
        EXPECT_FLOAT_EQ(m.at(1, 1), c.sy);
        EXPECT_EQ(scene->background().wrapS, scene3d::WrapMode::Repeat);
    }
}

TEST_F(SceneTest, BackgroundSetBeforeTheViewHasASizeIsFittedAtSetUp) {
    view = std::make_shared<scene3d::SceneView>();
    view->setBoundsSize({0, 0});
    scene = GameScene::make(3);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // The picture is handed over while the view has no size, so the fit cannot be worked out yet
    // and has to be made up for at set-up.
    scene->setSceneBackground(image);
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, 0, 0), view, false);
    EXPECT_FALSE(scene->isSceneSetup()) << "no size, no set-up";
    // Fitting to a view of 0 by 0 would divide zero by zero, so the transform must not take over
    // such a result.
    for (float v : scene->background().contentsTransform.m)
        EXPECT_TRUE(std::isfinite(v));
    view->setBoundsSize({400, 800});
    // The earlier call left the scene not set up, so this one still does the full work and fits
    // the waiting picture.
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, 400, 800), view, false);
    EXPECT_TRUE(scene->isSceneSetup());
    EXPECT_FLOAT_EQ(scene->background().contentsTransform.at(0, 0), 0.5f);
}

TEST_F(SceneTest, FloorFollowsItsSettingAndSitsBelowTheTurningCube) {
    // Stored before the scene is made, so that the floor's first state comes from the setting and
    // not from a later call.
    foundation::DefaultsStore::standard().setBool("settings.sceneFloorBackgroundVisible", false);
    makeScene(3);
    EXPECT_TRUE(scene->floorNode()->isHidden());
    scene->sceneFloorBackgroundVisible(true);
    EXPECT_FALSE(scene->floorNode()->isHidden());
    const double s = scene->cubieSize();
    // While the cube turns about an axis, its edges reach half the cube's edge times the square
    // root of 2 from the centre. With s = 1 that is 2.121, and half a cubie of clearance puts the
    // floor at -2.621.
    EXPECT_NEAR(scene->floorNode()->position().y, -(1.5 * s * 1.4142135623730951 + s / 2), 1e-5);
}

// The wood picture, repeated, on one side only, with the floor's faint reflection and no highlight.
TEST_F(SceneTest, FloorIsMatteRepeatedWood) {
    makeScene(3);
    const scene3d::Geometry& floor = *scene->floorNode()->geometry();
    const scene3d::Material& wood = *floor.materials().front();
    ASSERT_TRUE(wood.diffuse.hasImage());
    // The picture is recognised by its size, compared with that of the bundled one.
    EXPECT_EQ(wood.diffuse.image()->size(), bundleImage(":/images/wood-floor.jpg").size());
    EXPECT_EQ(wood.diffuse.wrapS, scene3d::WrapMode::Repeat);
    EXPECT_EQ(wood.diffuse.wrapT, scene3d::WrapMode::Repeat);
    // Black as the highlight colour means that no light adds a highlight to the wood.
    EXPECT_EQ(wood.specular.color(), (foundation::Color{0, 0, 0, 1}));
    EXPECT_TRUE(wood.locksAmbientWithDiffuse);
    EXPECT_FALSE(wood.doubleSided);
    EXPECT_EQ(floor.floorReflectivity(), 0.01);
}

TEST_F(SceneTest, LightingModelSwitchReachesEveryCubieMaterial) {
    makeScene(2);
    // Switched after the cubies exist, so it has to reach materials already in use and not just
    // those made later.
    scene->setUsesPhysicallyBasedLighting(false);
    for (const auto& node : scene->allCubieNodes())
        for (const auto& m : node->geometry()->materials())
            EXPECT_EQ(m->lightingModel, scene3d::LightingModel::Blinn);
}
