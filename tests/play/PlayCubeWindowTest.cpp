#include "../scene/OrbitTestSupport.h"
#include "PlayWindowFixture.h"
#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "ads/UserAssets.h"
#include "controls/ZZButtonWithBadge.h"
#include "model/GameResource.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/scene3d/view/Scene3DView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiHarness.h"
#include "play/ActionKeyboardView.h"
#include "play/FaceMarksMenuView.h"
#include "play/GameScenePlayScene.h"
#include "play/PlayCubeScreen.h"
#include "scene/GameScene.h"

#include <QApplication>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <random>

namespace {

// A rendered pixel at twice the window's scale, where the icons are drawn one to one: `pixel` is a
// pixel of the 96 x 96 icon drawn in the middle of the view.
QColor iconPixel(const QImage& picture, const ui::View& view, QPoint pixel) {
    const QPointF centre = ui::UiHarness::centreOf(view) * 2.0;
    return picture.pixelColor((centre + QPointF(pixel - QPoint(48, 48))).toPoint());
}

bool near(const QColor& c, const foundation::Color& expected, int tolerance = 4) {
    return std::abs(c.red() - expected.r * 255) <= tolerance &&
           std::abs(c.green() - expected.g * 255) <= tolerance &&
           std::abs(c.blue() - expected.b * 255) <= tolerance;
}

void sendMouse(QWidget& widget, QEvent::Type type, const QPointF& at) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// Mouse events through the game window's host widget turn the layer under the pointer.
TEST_F(PlayCubeWindowTest, AMouseDragOnAStickerTurnsItsLayer) {
    auto screen = std::make_shared<PlayCubeScreen>();
    screen->setNumLayers(3);
    harness.window().setRootScreen(screen);
    ui::HostWidget host(harness.windowPtr());
    harness.runPending();
    PlayCubeViewController& controller = *screen->controller();
    PlayCubeScene& scene = controller.gameScene();

    // A point on a green sticker of the solved cube's front face under the window's centre line, found
    // through the scene's own hit test and the rendered picture.
    const QImage solved = harness.render();
    std::optional<QPointF> onFront;
    for (double y = 300; y < 600 && !onFront; y += 4) {
        const auto hit = scene.hitTestCubie({195, y});
        const QColor pixel = solved.pixelColor(QPoint(195, int(y)));
        if (hit && hit->localNormal.z > 0.9f && pixel.green() > pixel.red() + 40 &&
            pixel.green() > pixel.blue() + 40) {
            onFront = QPointF(195, y);
        }
    }
    ASSERT_TRUE(onFront) << "no green front sticker under the window's centre line";
    const double quarterTurn = scene.convertGestureTranslationFromRotationAngle(std::numbers::pi / 2);
    ASSERT_GT(std::abs(quarterTurn), 20.0);
    const QPoint centre = onFront->toPoint();

    sendMouse(host, QEvent::MouseButtonPress, *onFront);
    for (int step = 1; step <= 10; ++step) {
        harness.advance(0.02);
        sendMouse(host, QEvent::MouseMove, *onFront + QPointF(0, std::abs(quarterTurn) * step / 10.0));
    }
    harness.advance(0.2); // the finger rests before it lifts: no coast
    sendMouse(host, QEvent::MouseButtonRelease, *onFront + QPointF(0, std::abs(quarterTurn)));
    harness.advance(1.0);

    ASSERT_EQ(controller.actionHistory().size(), 1u);
    const ZZRotationAction& turn = controller.actionHistory().front();
    EXPECT_TRUE(turn.applyToLayer());
    EXPECT_EQ(turn.layers().size(), 1u);
    EXPECT_EQ(controller.gameState(), GAME_STATE_READY);
    ZZCubeModel replayed(3);
    replayed.rotateCubeLayers(turn.layers(), turn.axisIndex(), turn.rotationDirection());
    EXPECT_EQ(scene.cubeModel().convertCubeToFaceletsString(), replayed.convertCubeToFaceletsString());
    EXPECT_FALSE(scene.cubeModel().testIfGameWin());
    // The middle column turned: another face's sticker now shows where the green one was.
    const QColor turned = harness.render().pixelColor(centre);
    EXPECT_FALSE(turned.green() > turned.red() + 40 && turned.green() > turned.blue() + 40)
        << turned.name().toStdString();
}

// The controller's overlays, alerts and button states as the window shows them.
TEST_F(PlayCubeWindowTest, OverlaysAlertsAndButtonsShowInTheWindow) {
    auto screen = std::make_shared<PlayCubeScreen>();
    screen->setNumLayers(2);
    auto engine = std::make_shared<std::mt19937>(5);
    screen->setRandomSource(
        [engine](uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine); });
    harness.window().setRootScreen(screen);
    harness.runPending();

    harness.tap(*harness.find("buttonAISolve"));
    auto* overlay = harness.find<ui::Overlay>("overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->text(), "Already solved.");
    harness.advance(1.5);
    EXPECT_EQ(harness.find("overlay"), nullptr);

    harness.tap(*harness.find("buttonScramleCubes"));
    harness.advance(1.3);
    EXPECT_EQ(screen->controller()->actionHistory().size(), 8u);
    EXPECT_FALSE(harness.find<ui::Button>("buttonUndo")->isEnabled());
    EXPECT_TRUE(harness.find<ui::Button>("buttonAIHinting")->isEnabled());
    EXPECT_EQ(screen->stopWatchState(), PlayStopWatchState::Running);

    harness.tap(*harness.find("buttonScramleCubes"));
    harness.advance(0.5);
    ASSERT_NE(harness.find("alert"), nullptr);
    harness.tap(*harness.find("Dismiss"));
    harness.advance(0.5);
    EXPECT_EQ(harness.find("alert"), nullptr);
    EXPECT_EQ(screen->controller()->actionHistory().size(), 8u);

    ASSERT_FALSE(screen->controller()->gameScene().cubeModel().testIfGameWin());
    harness.tap(*harness.find("buttonAISolve"));
    harness.advance(0.5);
    ASSERT_NE(harness.find("alert"), nullptr);
    harness.tap(*harness.find("Solve"));
    harness.advance(0.5);
    ASSERT_NE(harness.find<ui::Overlay>("overlay"), nullptr);
    EXPECT_EQ(harness.find<ui::Overlay>("overlay")->mode(), ui::Overlay::Mode::Spinner);
    background.runAll();
    harness.advance(10.0);
    EXPECT_TRUE(screen->controller()->gameScene().cubeModel().testIfGameWin());
    EXPECT_EQ(screen->controller()->gameState(), GAME_STATE_READY);
    EXPECT_EQ(screen->stopWatchState(), PlayStopWatchState::Stopped);
}

// The wheel over the cube zooms: out below 1, and never in beyond the closest camera.
TEST_F(PlayCubeWindowTest, TheWheelZoomsTheCamera) {
    auto screen = std::make_shared<PlayCubeScreen>();
    screen->setNumLayers(3);
    harness.window().setRootScreen(screen);
    harness.runPending();
    PlayCubeViewController& controller = *screen->controller();
    harness.wheel({195, 420}, -3);
    harness.advance(0.5);
    EXPECT_LT(controller.cubeZoom(), 0.8f);
    EXPECT_GT(controller.cubeZoom(), 0.7f);
    const float zoomedOut = controller.cubeZoom();
    harness.wheel({195, 420}, 2); // a new gesture starts from the zoom it finds
    harness.advance(0.5);
    EXPECT_NEAR(controller.cubeZoom(), zoomedOut * 1.1f * 1.1f, 1e-4f);
    harness.wheel({195, 420}, 10);
    harness.advance(0.5);
    EXPECT_FLOAT_EQ(controller.cubeZoom(), 1.0f);
}

// Feature buttons wear the enabled or the disabled tint on their icons and their labels alike; orders
// without a solver have no solve or hint. The cube stands in front of the default background picture.
TEST_F(PlayCubeWindowTest, FeatureButtonsAndLabelsWearTheTintOfTheirState) {
    struct Feature {
        const char* button;
        const char* label;
        QPoint opaque; // a pixel on the icon's stroke
    };
    const Feature undo{"buttonUndo", "labelUndo", {44, 78}};
    const Feature solve{"buttonAISolve", "labelAISolve", {44, 67}};
    const Feature hint{"buttonAIHinting", "labelAIHinting", {48, 75}};
    const struct {
        int numLayers;
        std::vector<std::pair<Feature, bool>> enabled;
    } cases[] = {
        {3, {{undo, false}, {solve, true}, {hint, true}}},
        {5, {{undo, false}, {solve, false}, {hint, false}}},
    };
    for (const auto& c : cases) {
        auto screen = openScreen(c.numLayers);
        harness.advance(0.1);
        const QImage picture = harness.render(2.0);
        for (const auto& [feature, enabled] : c.enabled) {
            SCOPED_TRACE(std::string(feature.button) + " of order " + std::to_string(c.numLayers));
            const auto* button = harness.find<ZZButtonWithBadge>(feature.button);
            const auto* label = harness.find<ui::Label>(feature.label);
            ASSERT_NE(button, nullptr);
            ASSERT_NE(label, nullptr);
            const foundation::Color tint =
                enabled ? GameResource::buttonTintColor() : GameResource::buttontTintColorDisabled();
            EXPECT_EQ(button->isEnabled(), enabled);
            EXPECT_EQ(label->textColor(), tint);
            const QColor drawn = iconPixel(picture, *button, feature.opaque);
            EXPECT_TRUE(near(drawn, tint)) << drawn.name().toStdString();
            EXPECT_TRUE(button->badgeTextHidden()) << "ads are off: no credits to show";
        }
        // The warm top of the default gradient shows between the top bar and the cube.
        const QColor sky = picture.pixelColor(390, 2 * (PlayCubeScreen::topBarHeight + 20));
        EXPECT_GT(sky.red(), 200) << sky.name().toStdString();
        EXPECT_LT(sky.blue(), 90) << sky.name().toStdString();
    }
}

// The scramble icon keeps its colours and pulses until the cube is scrambled; then it stops and dims.
TEST_F(PlayCubeWindowTest, TheScrambleIconPulsesUntilScrambledAndThenDims) {
    auto screen = openScreen(2);
    harness.advance(0.1);
    auto* scramble = harness.find<ui::Button>("buttonScramleCubes");
    ASSERT_NE(scramble, nullptr);
    EXPECT_NE(scramble->imageView().layer().animationForKey("WAITING_FOR_SHULLING"), nullptr);
    // A red sticker of the icon's cube, close enough to the centre that the pulse does not move it off.
    const QPoint sticker(48, 45);
    const QColor before = iconPixel(harness.render(2.0), *scramble, sticker);
    EXPECT_GT(before.red(), before.green() + 100) << before.name().toStdString();

    harness.tap(*scramble);
    harness.advance(1.3);
    ASSERT_TRUE(screen->controller()->cubeNodesScrambled());
    EXPECT_EQ(scramble->imageView().layer().animationForKey("WAITING_FOR_SHULLING"), nullptr);
    // Black at half strength over the pale button: a flat grey shape.
    const QColor after = iconPixel(harness.render(2.0), *scramble, sticker);
    EXPECT_LT(after.red(), 140) << after.name().toStdString();
    EXPECT_LE(std::abs(after.red() - after.green()), 10) << after.name().toStdString();
    EXPECT_LE(std::abs(after.red() - after.blue()), 10) << after.name().toStdString();
}

// With ads on the badges show the stored credits, and a spent credit shows at once.
TEST_F(PlayCubeWindowTest, BadgesShowTheCreditsWhileAdsAreOn) {
    useAds(true);
    UserAssets::shared()->setUserAsset_AI_Hinting(2);
    UserAssets::shared()->setUserAsset_UNDO(0);
    auto screen = openScreen(2);
    auto* hint = harness.find<ZZButtonWithBadge>("buttonAIHinting");
    auto* undo = harness.find<ZZButtonWithBadge>("buttonUndo");
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(hint->badgeTextHidden());
    EXPECT_EQ(hint->badgeText(), std::optional<std::string>("2"));
    EXPECT_EQ(undo->badgeText(), std::nullopt) << "no credit, no number";

    harness.tap(*harness.find("buttonScramleCubes"));
    harness.advance(1.3);
    ASSERT_TRUE(screen->controller()->cubeNodesScrambled());
    harness.tap(*hint);
    background.runAll();
    harness.advance(5.0);
    EXPECT_EQ(UserAssets::shared()->userAsset_AI_Hinting(), 1);
    EXPECT_EQ(hint->badgeText(), std::optional<std::string>("1"));
}

// The 2D view button in the window: its icon keeps its colours while the view is hidden and turns grey
// while it is shown, and the rendered view shows each ball in its sticker's colour.
TEST_F(PlayCubeWindowTest, TheTwoDViewButtonShowsTheViewWithEveryBallInItsStickersColour) {
    auto screen = openScreen(3);
    harness.tap(*harness.find("buttonScramleCubes"));
    harness.advance(3.0);
    auto* button = harness.find<ZZButtonWithBadge>("button_showHideCubeIn2D");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(harness.find<ui::Label>("labelShowHideCubeIn2D")->text(), "2D");
    EXPECT_TRUE(button->badgeTextHidden());
    // The green ball of the icon, left of its centre.
    const QPoint greenBall(34, 56);
    const QColor coloured = iconPixel(harness.render(2.0), *button, greenBall);
    EXPECT_GT(coloured.green(), coloured.red() + 60) << coloured.name().toStdString();

    harness.tap(*button);
    harness.advance(0.3);
    EXPECT_FALSE(button->isEnabled()) << "off while the view slides in";
    harness.advance(0.6);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(screen->controller()->isCubeIn2D_showing());
    const QImage picture = harness.render();
    const QColor grey = iconPixel(harness.render(2.0), *button, greenBall);
    EXPECT_LE(std::abs(grey.red() - grey.green()), 6) << grey.name().toStdString();

    auto& gameScene = *dynamic_cast<GameScenePlayScene&>(screen->controller()->gameScene()).scene();
    const auto& view2D = *gameScene.scnScene_cubeIn2D();
    const auto colors = stickerColorsByPlace(*gameScene.cubeModel());
    const auto& sceneView = *harness.find<scene3d::Scene3DView>("scnView")->sceneView();
    for (const auto& [coords, node] : view2D.cubeIn2DScene().faceletBallNodes()) {
        const auto& sphere = ZZCubeIn2DSceneDelegate_SceneKit::sceneNodeOf(node);
        const scene3d::Vec3 p = sceneView.projectPoint(sphere->worldTransform().translationPart());
        const QColor pixel = picture.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_EQ(nearestStickerColor(pixel), colors.at(coords))
            << coords[0].description() << " " << coords[1].description() << " " << pixel.name().toStdString();
    }
    picture.save("play-cubein2d-3.png");

    harness.tap(*button);
    harness.advance(0.9);
    EXPECT_FALSE(screen->controller()->isCubeIn2D_showing());
    EXPECT_FALSE(gameScene.scnScene_cubeIn2D());
}

// With ads on the 2D view's badge shows its credit, which a shown view spends; hiding costs nothing, and
// without a credit the press asks to watch an ad and shows nothing.
TEST_F(PlayCubeWindowTest, TheTwoDViewSpendsItsCreditWhenShown) {
    useAds(true);
    UserAssets::shared()->setUserAsset_Show_CubeIn2D(1);
    auto screen = openScreen(2);
    auto* button = harness.find<ZZButtonWithBadge>("button_showHideCubeIn2D");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->badgeText(), std::optional<std::string>("1"));
    harness.tap(*button);
    harness.advance(1.0);
    EXPECT_TRUE(screen->controller()->isCubeIn2D_showing());
    EXPECT_EQ(UserAssets::shared()->userAsset_Show_CubeIn2D(), 0);
    EXPECT_EQ(button->badgeText(), std::nullopt);
    harness.tap(*button);
    harness.advance(1.0);
    EXPECT_FALSE(screen->controller()->isCubeIn2D_showing());
    EXPECT_EQ(UserAssets::shared()->userAsset_Show_CubeIn2D(), 0);
    harness.tap(*button);
    harness.advance(1.0);
    EXPECT_NE(harness.find("confirmWatchingAdVideo"), nullptr);
    EXPECT_FALSE(screen->controller()->isCubeIn2D_showing());
}

namespace {

bool looksGreen(const QColor& c) {
    return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}

// Where the sticker on the side `face` of the cubie at `p` shows in the window (the 3D view fills it).
QPointF stickerPoint(PlayCubeScreen& screen, ui::UiHarness& harness, ZZVector3i p, ZZFaceIndex face) {
    auto& scene = *dynamic_cast<GameScenePlayScene&>(screen.controller()->gameScene()).scene();
    const int n = scene.numLayers();
    const ZZVector3f centre = GameScene::_cubieNodePositionAtGridPosition(p, scene.cubieSize(), n);
    const ZZVector3f out = ZZVector3fScale(ZZVector3fFromVector3i(ZZDirectionOfFaceIndex(face)),
                                           static_cast<float>(scene.cubieSize() / 2));
    const ZZVector3f local = ZZVector3fAdd(centre, out);
    const scene3d::Vec3 world =
        scene.cubieNodesContainer()->worldTransform().transformPoint({local.x, local.y, local.z});
    const scene3d::Vec3 v = harness.find<scene3d::Scene3DView>("scnView")->sceneView()->projectPoint(world);
    return {v.x, v.y};
}

GameScene& gameSceneOf(PlayCubeScreen& screen) {
    return *dynamic_cast<GameScenePlayScene&>(screen.controller()->gameScene()).scene();
}

} // namespace

// The window opens at the phone's size and is then resized as a desktop user would: at every size the
// solved cube's whole front face shows between the bars, every sticker green in the picture.
TEST_F(PlayCubeWindowTest, EveryFrontStickerStaysBetweenTheBarsAtEveryWindowSize) {
    auto screen = openScreen(3);
    auto* scnView = harness.find<scene3d::Scene3DView>("scnView");
    ASSERT_NE(scnView, nullptr);
    auto& played = dynamic_cast<GameScenePlayScene&>(screen->controller()->gameScene());
    const GameScene& scene = *played.scene();
    for (const QSizeF size : {QSizeF(390, 844), QSizeF(800, 600), QSizeF(1600, 1000), QSizeF(1200, 400)}) {
        harness.window().setSize(size);
        harness.runPending();
        const QImage picture = harness.render();
        const QRectF visible(0, 110, size.width(), size.height() - 220);
        const std::string context =
            std::to_string(int(size.width())) + "x" + std::to_string(int(size.height()));
        int stickers = 0;
        for (const auto& node : scene.allCubieNodes()) {
            if (node->cubie()->gridPosition().z != 2) {
                continue;
            }
            ++stickers;
            const scene3d::Mat4 world = node->worldTransform();
            const auto h = static_cast<float>(0.995 * scene.cubieSize() / 2);
            for (const scene3d::Vec3 corner : {scene3d::Vec3{-h, -h, h}, scene3d::Vec3{h, -h, h},
                                               scene3d::Vec3{-h, h, h}, scene3d::Vec3{h, h, h}}) {
                const scene3d::Vec3 seen = scnView->sceneView()->projectPoint(world.transformPoint(corner));
                EXPECT_TRUE(visible.contains(QPointF(seen.x, seen.y))) << context;
            }
            const scene3d::Vec3 middle = scnView->sceneView()->projectPoint(world.transformPoint({0, 0, h}));
            EXPECT_TRUE(looksGreen(picture.pixelColor(QPoint(int(middle.x), int(middle.y)))))
                << context << " " << node->description();
        }
        EXPECT_EQ(stickers, 9) << context;
    }
}

// From the smallest window the game allows up, the bars' buttons stay apart and inside the window.
TEST_F(PlayCubeWindowTest, TheBarsButtonsNeverOverlap) {
    openScreen(3);
    const std::vector<std::vector<std::string>> bars{
        {"buttonShowMenu", "stopWatchFace", "buttonScramleCubes", "buttonShowGameSettings"},
        {"buttonUndo", "buttonAISolve", "buttonAIHinting", "button_showHideCubeIn2D", "buttonShowKeyboard",
         "buttonShowMarks"}};
    for (const QSizeF size : {QSizeF(384, 400), QSizeF(390, 844), QSizeF(1600, 1000)}) {
        harness.window().setSize(size);
        harness.window().layoutIfNeeded();
        for (const auto& bar : bars) {
            std::vector<QRectF> frames;
            for (const std::string& name : bar) {
                const ui::View* view = harness.find(name);
                ASSERT_NE(view, nullptr) << name;
                frames.push_back(view->convertRect(view->bounds(), nullptr));
                EXPECT_TRUE(QRectF(QPointF(), size).contains(frames.back())) << name;
                EXPECT_GT(frames.back().width(), 40) << name;
            }
            for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
                EXPECT_LE(frames[i].right(), frames[i + 1].left()) << bar[i] << " and " << bar[i + 1];
            }
        }
    }
}

// Double taps mark and unmark stickers, the marks button opens the menu listing them, a touch beside the
// menu closes it only while nothing is marked.
TEST_F(PlayCubeWindowTest, DoubleTapsMarkStickersAndTheMenuListsThem) {
    auto screen = openScreen(3);
    harness.tap(*harness.find("buttonShowMarks"));
    harness.advance(0.3);
    auto* menu = harness.find<FaceMarksMenuView>("faceMarkMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->frame(), QRectF(15, 115, 360, 0.2 * 844));
    ASSERT_TRUE(menu->msgLabel());
    EXPECT_EQ(menu->msgLabel()->text(), "No face marks yet.\nDouble tap on cube to mark a face.");
    harness.tap(QPointF(195, 700));
    harness.advance(0.3);
    EXPECT_EQ(harness.find("faceMarkMenu"), nullptr) << "an empty menu closes on a touch beside it";

    const QPointF corner = stickerPoint(*screen, harness, {2, 0, 2}, 0);
    harness.doubleTap(corner);
    harness.runPending();
    ASSERT_EQ(gameSceneOf(*screen).faceMarks().size(), 1u);
    harness.tap(*harness.find("buttonShowMarks"));
    harness.advance(0.3);
    menu = harness.find<FaceMarksMenuView>("faceMarkMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->faceMarkItemViews().size(), 1u);
    EXPECT_FALSE(menu->msgLabel());
    harness.tap(QPointF(195, 700));
    harness.advance(0.3);
    EXPECT_NE(harness.find("faceMarkMenu"), nullptr) << "a menu with marks stays";

    harness.advance(0.5);
    harness.doubleTap(stickerPoint(*screen, harness, {0, 0, 2}, 0));
    harness.runPending();
    EXPECT_EQ(menu->faceMarkItemViews().size(), 2u) << "the open menu lists the new mark at once";
    harness.advance(0.5);
    harness.doubleTap(corner);
    harness.runPending();
    ASSERT_EQ(menu->faceMarkItemViews().size(), 1u);
    EXPECT_EQ(menu->faceMarkItemViews()[0]->markIdLabel().text(), GameResource::NSStringFromFaceMarkId(1));

    // The row's keys: hide the lines, then delete the mark.
    harness.tap(menu->faceMarkItemViews()[0]->showHideGuidingLinesButton());
    EXPECT_TRUE(gameSceneOf(*screen).faceMarks()[0]->guidingLinesHidden());
    ASSERT_EQ(menu->faceMarkItemViews().size(), 1u);
    harness.tap(menu->faceMarkItemViews()[0]->removeMarkButton());
    harness.runPending();
    EXPECT_TRUE(gameSceneOf(*screen).faceMarks().empty());
    ASSERT_TRUE(menu->msgLabel());
    harness.tap(*harness.find("buttonShowMarks"));
    harness.advance(0.3);
    EXPECT_EQ(harness.find("faceMarkMenu"), nullptr);
}

// The keyboard grows out of its button to its place above the bottom bar, its keys turn the cube, and a
// touch beside it puts it away.
TEST_F(PlayCubeWindowTest, TheMoveKeyboardOpensTurnsTheCubeAndClosesOnATouchBesideIt) {
    auto screen = openScreen(4);
    harness.tap(*harness.find("buttonShowKeyboard"));
    auto* keyboard = harness.find<ActionKeyboardView>("actionKeyboard");
    ASSERT_NE(keyboard, nullptr);
    harness.advance(0.2);
    const double w = 0.9 * 390;
    EXPECT_EQ(keyboard->frame(), QRectF((390 - w) / 2, 844 - 110 - w / 6 * 1.4 - 10, w, w / 6 * 1.4));
    harness.tap(*harness.find("key.F"));
    harness.advance(0.3);
    ASSERT_EQ(screen->controller()->actionHistory().size(), 1u);
    EXPECT_EQ(screen->controller()->actionHistory()[0].layers(), std::set<int>{3});
    EXPECT_EQ(screen->controller()->actionHistory()[0].axisIndex(), 5);
    harness.tap(QPointF(195, 300));
    harness.advance(0.3);
    EXPECT_TRUE(keyboard->isHidden());
    harness.tap(*harness.find("buttonShowKeyboard"));
    harness.advance(0.3);
    EXPECT_FALSE(keyboard->isHidden());
    EXPECT_EQ(harness.find<ActionKeyboardView>("actionKeyboard"), keyboard) << "the same keyboard again";
}

// The picture of a cube with two marks and their lines after a few key turns, the menu listing both and
// the keyboard open.
TEST_F(PlayCubeWindowTest, MarksTheirLinesTheMenuAndTheKeyboardShowInThePicture) {
    auto screen = openScreen(3);
    harness.doubleTap(stickerPoint(*screen, harness, {0, 2, 2}, 0));
    harness.advance(0.5);
    harness.doubleTap(stickerPoint(*screen, harness, {2, 2, 2}, 0));
    harness.advance(0.5);
    ASSERT_EQ(gameSceneOf(*screen).faceMarks().size(), 2u);
    harness.tap(*harness.find("buttonShowKeyboard"));
    harness.advance(0.3);
    for (const char* key : {"key.F", "key.U", "key.F'"}) {
        harness.tap(*harness.find(key));
        harness.advance(0.4);
    }
    harness.tap(*harness.find("buttonShowMarks"));
    harness.advance(0.5);
    auto* menu = harness.find<FaceMarksMenuView>("faceMarkMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->faceMarkItemViews().size(), 2u);
    EXPECT_EQ(menu->faceMarkItemViews()[0]->movesLabel().text(), "F\u2799U\u2799F'");
    const QImage picture = harness.render(2.0);
    picture.save("play-marks-keyboard.png");
    // The menu's black glass over the orange background: dark; the keyboard's near black.
    const QColor underMenu = picture.pixelColor(QPoint(2 * 200, 2 * 250));
    EXPECT_LT(underMenu.red(), 140) << underMenu.name().toStdString();
    const QRectF keys = harness.find("actionKeyboard")->frame();
    const QColor keyboardCorner = picture.pixelColor((keys.topLeft() * 2 + QPointF(24, 8)).toPoint());
    EXPECT_LT(keyboardCorner.red() + keyboardCorner.green() + keyboardCorner.blue(), 160);
}

// Ctrl+Z does what a press of the Undo button does: nothing right after a scramble, the last turn after
// one, and nothing while an alert is over the screen.
TEST_F(PlayCubeWindowTest, CtrlZPressesTheUndoButton) {
    auto screen = openScreen(2);
    ui::HostWidget host(harness.windowPtr());
    PlayCubeViewController& controller = *screen->controller();
    const auto ctrlZ = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(&host, &press);
        harness.advance(1.0);
    };
    harness.tap(*harness.find("buttonScramleCubes"));
    harness.advance(1.3);
    const std::size_t scrambled = controller.actionHistory().size();
    ctrlZ();
    EXPECT_EQ(controller.actionHistory().size(), scrambled) << "nothing to undo after the scramble";

    controller.performRotationActionsBySolutionString("R", false, 0.3, false, {});
    harness.advance(1.0);
    ASSERT_EQ(controller.actionHistory().size(), scrambled + 1);
    harness.tap(*harness.find("buttonAISolve"));
    harness.advance(0.5);
    ctrlZ();
    EXPECT_EQ(controller.actionHistory().size(), scrambled + 1) << "the alert is over the screen";
    harness.tap(*harness.find("Dismiss"));
    harness.advance(0.5);
    ctrlZ();
    EXPECT_EQ(controller.actionHistory().size(), scrambled);
}

// The bars' buttons show their names as tips while the pointer rests on them.
TEST_F(PlayCubeWindowTest, ButtonsShowTheirNamesAsTips) {
    openScreen(3);
    ui::HostWidget host(harness.windowPtr());
    host.show();
    for (const auto& [name, tip] :
         std::vector<std::pair<std::string, QString>>{{"buttonShowMenu", "Menu"},
                                                      {"buttonScramleCubes", "Scramble"},
                                                      {"buttonShowGameSettings", "Settings"},
                                                      {"buttonUndo", "Undo"},
                                                      {"buttonAISolve", "Solve"}}) {
        const QPoint at = ui::UiHarness::centreOf(*harness.find(name)).toPoint();
        QHelpEvent help(QEvent::ToolTip, at, host.mapToGlobal(at));
        QApplication::sendEvent(&host, &help);
        EXPECT_EQ(QToolTip::text(), tip) << name;
    }
}
