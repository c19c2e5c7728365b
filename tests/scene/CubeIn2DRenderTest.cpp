/*
 * Renders the orbit view of scrambled cubes and reads the picture back, one pixel per ball. The
 * fixture's build makes a turned model, a world with a camera and the view on it; render then
 * draws that view and saves the picture. The test projects each ball's centre into the picture and
 * compares the colour there with the model's own sticker.
 */
#include "../scene3d/GuiTestSupport.h"
#include "OrbitTestSupport.h"
#include "RenderTestSupport.h"
#include "SceneTestSupport.h"
#include "model/GameResource.h"
#include "model/ZZRotationAction.h"
#include "scene/SCNScene_CubeIn2D.h"
#include "scene/ZZCubeIn2DSceneDelegate_SceneKit.h"

#include <QColor>
#include <QImage>

namespace {

// 10 / tan 15 degrees: a 30 degree horizontal field of view spans 20 units at that distance.
constexpr float kCameraDistance = 37.320508f;

// The orbit view alone, as the game shows it: 20 scene units wide at the plane z = 0, under a camera with
// the game's field of view.
class SceneRenderOrbit : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ensureGuiApplication();
    }

    // Replaces everything an earlier call made, so one test can go through several orders. The
    // model is turned before the orbit view is set up, so the balls are created with the scrambled
    // colours and no turn has to be played.
    void build(int order, const std::string& moves, float width, float height) {
        model = std::make_shared<ZZCubeModel>(order);
        for (const ZZRotationAction& a :
             ZZRotationAction::rotationActionsForSolutionString(moves, order, false))
            model->rotateCubeLayers(a.layers(), a.axisIndex(), a.rotationDirection());
        world = std::make_shared<scene3d::Scene>();
        auto camera = scene3d::Camera::make();
        camera->fieldOfView = 30;
        camera->projectionDirection = scene3d::ProjectionDirection::Horizontal;
        camera->automaticallyAdjustsZRange = true;
        auto cameraNode = scene3d::Node::make();
        cameraNode->setCamera(camera);
        cameraNode->setPosition({0, 0, kCameraDistance});
        world->rootNode()->addChildNode(cameraNode);
        auto root = scene3d::Node::make();
        world->rootNode()->addChildNode(root);
        orbit = std::make_unique<SCNScene_CubeIn2D>();
        // The width is 20 units for any picture and the height keeps its proportions: 600 by 560
        // gives 20 by 18.67 units.
        orbit->setUpSceneWithCubeModel(model, root, QSizeF(20, 20 * height / width));
        view = std::make_shared<scene3d::SceneView>();
        view->setBoundsSize({width, height});
        view->setScene(world);
        view->setPointOfView(cameraNode);
    }

    QImage render(const std::string& name) { return renderAndSave(*view, name); }

    std::shared_ptr<ZZCubeModel> model;
    std::shared_ptr<scene3d::Scene> world;
    std::unique_ptr<SCNScene_CubeIn2D> orbit;
};

std::string describe(QColor c) {
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " +
           std::to_string(c.blue()) + ")";
}

} // namespace

TEST_F(SceneRenderOrbit, EveryBallShowsItsStickerColourAtItsProjectedCentre) {
    const struct {
        int order;
        const char* moves;
    } cases[] = {{3, "R U F' L2 D B'"}, {2, "R U F'"}, {7, "R U F' L D B"}};
    for (const auto& c : cases) {
        build(c.order, c.moves, 600, 560);
        const QImage image = render("orbit-" + std::to_string(c.order) + ".png");
        // Colours come straight from the model, keyed by place, so they can be looked up for each
        // node without asking the node for its colour.
        std::map<ZZFaceletBallCoords, int64_t> colors;
        for (const ZZFaceletBall& b : ZZCubeIn2DScene::faceletBallsOfCubeModel(*model))
            colors[b.faceletBallCoords] = b.faceletColor;
        int checked = 0;
        for (const auto& [coords, node] : orbit->cubeIn2DScene().faceletBallNodes()) {
            const auto& sphere = ZZCubeIn2DSceneDelegate_SceneKit::sceneNodeOf(node);
            // Dropping the fraction of the projected point moves it by less than a pixel, which
            // stays on the ball.
            const scene3d::Vec3 p = view->projectPoint(sphere->worldTransform().translationPart());
            const QColor pixel = image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
            // Lighting shades the ball, so the pixel is matched to the nearest sticker colour and
            // not compared exactly.
            EXPECT_EQ(nearestStickerColor(pixel), colors.at(coords))
                << "order " << c.order << " ball " << coords[0].description() << " "
                << coords[1].description() << " pixel " << describe(pixel);
            ++checked;
        }
        // Guards against a loop that passes because nodes are absent: 54, 24 and 294 balls for
        // orders 3, 2 and 7.
        EXPECT_EQ(checked, 6 * c.order * c.order);
    }
}
