/*
 * Renders small scenes off screen and checks single pixels of the pictures. Most tests start from
 * a LitBox, change its lights, materials or background, render its view, and find the pixel to
 * read by projecting a point of the box through that same view. The fixture makes the
 * QGuiApplication in SetUp, before a test creates its OffscreenRenderer. The text test renders
 * nothing: it looks at the mesh and at hit tests.
 */
#include "GuiTestSupport.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/gl/OffscreenRenderer.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

using namespace scene3d;

namespace {

std::shared_ptr<Material> colored(foundation::Color c) {
    auto m = Material::make();
    m->diffuse.contents = c;
    return m;
}

// A box with one colour per slot in the order front, right, back, left, top, bottom: red, green,
// blue, yellow, cyan, magenta. White ambient light is its only light, so a side shows its
// material's colour whichever way it is turned. Tests change the members before they render.
struct LitBox {
    std::shared_ptr<Scene> scene = std::make_shared<Scene>();
    std::shared_ptr<Node> box = Node::make();
    std::shared_ptr<Node> camera = Node::make();
    std::shared_ptr<Light> ambient = Light::make(LightType::Ambient, {1, 1, 1, 1});
    SceneView view;

    LitBox() {
        auto cam = Camera::make();
        cam->fieldOfView = 30;
        cam->projectionDirection = ProjectionDirection::Horizontal;
        cam->automaticallyAdjustsZRange = true;
        camera->setCamera(cam);
        // With a 30 degree field, 12 units away the view reaches 12 * tan 15, about 3.2 units, to
        // either side, so there is room beside the box for a second one.
        camera->setPosition({0, 0, 12});
        scene->rootNode()->addChildNode(camera);
        auto lightNode = Node::make();
        lightNode->setLight(ambient);
        scene->rootNode()->addChildNode(lightNode);
        box->setGeometry(Geometry::box(2, 2, 2, 0.2f));
        box->geometry()->setMaterials({colored({1, 0, 0, 1}), colored({0, 1, 0, 1}), colored({0, 0, 1, 1}),
                                       colored({1, 1, 0, 1}), colored({0, 1, 1, 1}), colored({1, 0, 1, 1})});
        // Turned so that front, right and top all face the camera.
        box->setOrientation(Quat::fromAxisAngle({1, 0, 0}, 0.5f) * Quat::fromAxisAngle({0, 1, 0}, -0.6f));
        scene->rootNode()->addChildNode(box);
        scene->background().contents = foundation::Color{0.2, 0.2, 0.2, 1};
        view.setScene(scene);
        view.setPointOfView(camera);
        view.setBoundsSize({320, 240});
    }

    // Reads the pixel under a point given in the box's own space. This relies on the picture
    // having one pixel per view point. Nothing checks that the point is visible: if it faces away
    // or is covered, the colour belongs to whatever is in front.
    QColor pixelAt(const QImage& image, Vec3 local) const {
        const Vec3 p = view.projectPoint(box->worldTransform().transformPoint(local));
        return image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

class Renderer : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
};

} // namespace

TEST_F(Renderer, EachBoxSlotShowsItsMaterialAtItsProjectedCentre) {
    LitBox scene;
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.isValid()) << renderer.error();
    const QImage image = renderer.render(scene.view);
    ASSERT_FALSE(image.isNull());
    image.save("renderer-box.png");
    const QColor front = scene.pixelAt(image, {0, 0, 1});
    const QColor right = scene.pixelAt(image, {1, 0, 0});
    const QColor top = scene.pixelAt(image, {0, 1, 0});
    EXPECT_GT(front.red(), 200);
    EXPECT_LT(front.green(), 40);
    EXPECT_GT(right.green(), 200);
    EXPECT_LT(right.red(), 40);
    // The top is slot 4, cyan, so green and blue are high and red is low.
    EXPECT_GT(top.green(), 200);
    EXPECT_GT(top.blue(), 200);
    EXPECT_LT(top.red(), 40);
    // This pixel lies outside the box, and the background's 0.2 * 255 gives 51.
    const QColor corner = image.pixelColor(2, 2);
    EXPECT_NEAR(corner.red(), 51, 2) << "background colour";
}

TEST_F(Renderer, ALightOnlyLightsNodesThatShareACategoryBit) {
    LitBox scene;
    // The box keeps its default category, which has no bit in common with 2, so its only light
    // passes it by and the front, otherwise above 200 in red, turns black.
    scene.ambient->categoryBitMask = 2;
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.isValid()) << renderer.error();
    const QImage image = renderer.render(scene.view);
    EXPECT_LT(scene.pixelAt(image, {0, 0, 1}).red(), 10) << "unlit";
}

TEST_F(Renderer, EachDirectionalLightReachesOnlyTheNodesOfItsCategory) {
    // A red light for the box and a blue one for a second, white box beside it: each shows its own light
    // only, drawn in the same frame.
    LitBox scene;
    // A mask of 0 shares a bit with no category, which turns the ambient light off for every node.
    scene.ambient->categoryBitMask = 0;
    scene.box->setGeometry(Geometry::box(2, 2, 2, 0.2f));
    // White reflects red and blue alike, so only the category test can keep the other light's
    // colour off a box.
    scene.box->geometry()->setMaterials({colored({1, 1, 1, 1})});
    scene.box->setCategoryBitMask(2);
    auto other = Node::make();
    other->setGeometry(Geometry::box(1, 1, 1, 0.1f));
    other->geometry()->setMaterials({colored({1, 1, 1, 1})});
    other->setPosition({2.4f, 0, 0});
    other->setCategoryBitMask(4);
    scene.scene->rootNode()->addChildNode(other);
    for (auto [color, mask] :
         {std::pair{foundation::Color{1, 0, 0, 1}, 2}, {foundation::Color{0, 0, 1, 1}, 4}}) {
        auto light = Light::make(LightType::Directional, color);
        light->categoryBitMask = static_cast<std::uint64_t>(mask);
        auto node = Node::make();
        node->setLight(std::move(light));
        scene.scene->rootNode()->addChildNode(node);
    }
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.isValid()) << renderer.error();
    const QImage image = renderer.render(scene.view);
    const QColor box = scene.pixelAt(image, {0, 0, 1});
    // The box is still tilted: its front normal has a z of cos 0.5 * cos 0.6, about 0.72, so this
    // side is dimmer than one that meets the light head on.
    EXPECT_GT(box.red(), 150);
    EXPECT_LT(box.blue(), 10);
    // pixelAt works in the space of the LitBox's own box, so the second box's front centre is
    // projected here by hand.
    const Vec3 p = scene.view.projectPoint(other->worldTransform().transformPoint({0, 0, 0.5f}));
    const QColor beside = image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(beside.blue(), 150);
    EXPECT_LT(beside.red(), 10);
}

TEST_F(Renderer, BackgroundImageIsStretchedFromTheTopLeftThroughItsTransform) {
    LitBox scene;
    scene.box->setHidden(true);
    // Four quadrants of 32 by 32 pixels: red and green above, blue and white below. A flipped or
    // mirrored background would change the colours read at the corners.
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixelColor(x, y,
                                  y < 32 ? (x < 32 ? Qt::red : Qt::green) : (x < 32 ? Qt::blue : Qt::white));
    scene.scene->background().contents = picture;
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.isValid()) << renderer.error();
    QImage image = renderer.render(scene.view);
    EXPECT_GT(image.pixelColor(10, 10).red(), 200);
    // View point (310, 230) of 320 by 240 falls on picture pixel (62, 61), in the white quadrant.
    EXPECT_GT(image.pixelColor(310, 230).blue(), 200);
    EXPECT_GT(image.pixelColor(310, 230).red(), 200) << "bottom right is white";
    // Scaled by one half, the top-left quarter of the picture fills the view.
    scene.scene->background().contentsTransform = Mat4::scaling({0.5f, 0.5f, 1});
    image = renderer.render(scene.view);
    // Halved, the same view point falls on about (31, 30), just inside the red quadrant, so blue
    // drops out.
    EXPECT_GT(image.pixelColor(310, 230).red(), 200);
    EXPECT_LT(image.pixelColor(310, 230).blue(), 60);
}

TEST_F(Renderer, AnImageWithAnAlphaChannelBlendsOnlyWhereItsPixelsAreTranslucent) {
    // Sticker pictures come in a premultiplied format with every pixel opaque; those draw as opaque
    // surfaces. Pictures with real holes must still let the background through.
    struct Case {
        int rightAlpha;
        int expectedRightRed;
    };
    // The left half is opaque in both cases. With alpha 0 the right half must show the background,
    // 0.2 * 255 = 51.
    for (const Case c : {Case{255, 255}, Case{0, 51}}) {
        LitBox scene;
        QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixelColor(x, y, QColor(255, 0, 0, x < 32 ? 255 : c.rightAlpha));
        auto front = colored({1, 1, 1, 1});
        front->diffuse.contents = picture;
        auto materials = scene.box->geometry()->materials();
        // Only the front slot changes; the other five keep their colours. A reading of 51 through
        // the hole thus also means that the inner faces of those sides are not drawn.
        materials[0] = front;
        scene.box->geometry()->setMaterials(materials);
        OffscreenRenderer renderer;
        ASSERT_TRUE(renderer.isValid()) << renderer.error();
        const QImage image = renderer.render(scene.view);
        EXPECT_GT(scene.pixelAt(image, {-0.5f, 0, 1}).red(), 240) << "alpha " << c.rightAlpha;
        EXPECT_NEAR(scene.pixelAt(image, {0.5f, 0, 1}).red(), c.expectedRightRed, 3)
            << "alpha " << c.rightAlpha;
    }
}

TEST_F(Renderer, ExtrudedTextFillsItsGlyphsAndLeavesTheirHolesOpen) {
    const auto text = Geometry::text("O", 0.1f, 0.8f);
    const Mesh& mesh = *text->mesh();
    ASSERT_EQ(mesh.elements.size(), 2u);
    // The depth of 0.1 is split evenly about z = 0, which puts the front cap at 0.05.
    EXPECT_NEAR(mesh.boundsMin.z, -0.05f, 1e-6);
    EXPECT_NEAR(mesh.boundsMax.z, 0.05f, 1e-6);
    EXPECT_GT(mesh.boundsMax.y - mesh.boundsMin.y, 0.4f);
    EXPECT_LT(mesh.boundsMax.y - mesh.boundsMin.y, 0.8f);

    auto scene = std::make_shared<Scene>();
    auto node = Node::make();
    node->setGeometry(text);
    scene->rootNode()->addChildNode(node);
    auto camera = Node::make();
    camera->setCamera(Camera::make());
    const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) / 2;
    // The camera looks along -z at the middle of the glyph's bounds, so the centre of the view,
    // (100, 100), falls in the hole.
    camera->setPosition({centre.x, centre.y, 5});
    scene->rootNode()->addChildNode(camera);
    SceneView view;
    view.setScene(scene);
    view.setPointOfView(camera);
    view.setBoundsSize({200, 200});

    EXPECT_TRUE(view.hitTest({100, 100}).empty()) << "the hole of the O";
    // An O reaches its leftmost point at mid height, so 0.02 inside the left bound at that height
    // lies on the stroke.
    const Vec3 stroke = view.projectPoint({mesh.boundsMin.x + 0.02f, centre.y, 0.05f});
    const auto hits = view.hitTest({stroke.x, stroke.y});
    ASSERT_FALSE(hits.empty()) << "the left stroke";
    EXPECT_NEAR(hits[0].localNormal.z, 1, 1e-5) << "front cap faces +z";
}

// A head-on white light on a plate seen along its normal. The physically based model keeps the energy of the
// Blinn one: a matte white surface reads white in both, and a fully rough white metal reflects a quarter of
// the light (its microfacets scatter the rest of the highlight away from the eye), 0.25 encoded as 136.
TEST_F(Renderer, APhysicallyBasedSurfaceReflectsAsMuchLightAsTheModelSays) {
    struct Case {
        const char* name;
        LightingModel model;
        double metalness;
        int expected;
    } cases[] = {
        {"matte white, Blinn", LightingModel::Blinn, 0.0, 255},
        {"matte white, physically based", LightingModel::PhysicallyBased, 0.0, 251},
        {"rough white metal", LightingModel::PhysicallyBased, 1.0, 136},
    };
    for (const Case& c : cases) {
        LitBox scene;
        // Black ambient light adds nothing, which leaves the directional light as the only source.
        scene.ambient->color = {0, 0, 0, 1};
        // Unturned, the front side squarely faces both the camera and the directional light, which
        // shines along -z when its node has no rotation. Any tilt would lower the expected values.
        scene.box->setOrientation(Quat::identity());
        auto lightNode = Node::make();
        lightNode->setLight(Light::make(LightType::Directional, {1, 1, 1, 1}));
        scene.scene->rootNode()->addChildNode(lightNode);
        auto m = colored({1, 1, 1, 1});
        m->lightingModel = c.model;
        m->roughness.contents = foundation::Color{1, 1, 1, 1};
        // Metalness is given as a grey, with the same value in each colour channel.
        m->metalness.contents = foundation::Color{c.metalness, c.metalness, c.metalness, 1};
        scene.box->geometry()->setMaterials({m, m, m, m, m, m});
        OffscreenRenderer renderer;
        ASSERT_TRUE(renderer.isValid()) << renderer.error();
        const QImage image = renderer.render(scene.view);
        const QColor centre = scene.pixelAt(image, {0, 0, 1});
        EXPECT_NEAR(centre.red(), c.expected, 2) << c.name;
        // White light on a white surface must stay neutral, so the channels have to agree exactly.
        EXPECT_EQ(centre.red(), centre.blue()) << c.name;
    }
}
