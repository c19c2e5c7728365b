// Drives the whole application on a manual clock through every screen it has, as a player would (taps
// and swipes through the window), and saves one picture of each: NAME.png in the output folder, with a
// line "screen NAME FILE" per picture. Settings and data live in a fresh folder of their own and the
// scramble is seeded, so the same run gives the same pictures. Run it under Xvfb.
//
// A screen is added with one more row in steps(): its name and how to reach it from the screen before.
#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "app/GameApplication.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/scene3d/view/Scene3DView.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"
#include "play/GameScenePlayScene.h"
#include "play/PlayCubeScreen.h"
#include "play/PlaySolver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int helpPages = 7;

struct Tour {
    ui::UiHarness& harness;
    foundation::ManualExecutor& background;
    bool ok{true};

    void advance(double seconds) {
        harness.advance(seconds);
        background.runAll();
        harness.runPending();
    }
    void tap(const std::string& name) {
        harness.window().layoutIfNeeded();
        if (const ui::View* view = harness.find(name)) {
            harness.tap(*view);
        } else {
            std::fprintf(stderr, "app-tour: no view named %s on screen\n", name.c_str());
            ok = false;
        }
    }
    void swipeLeft() {
        const QSizeF size = harness.window().size();
        harness.drag({size.width() * 0.8, size.height() / 2}, {size.width() * 0.2, size.height() / 2}, 0.2);
    }
    PlayCubeScreen* play() { return dynamic_cast<PlayCubeScreen*>(harness.window().rootScreen().get()); }

    // Double-taps the sticker on the side `face` of the cubie at grid position `p`, where the 3D view shows
    // it.
    void doubleTapSticker(ZZVector3i p, ZZFaceIndex face) {
        PlayCubeScreen* screen = play();
        auto* view = harness.find<scene3d::Scene3DView>("scnView");
        auto* scene =
            screen ? dynamic_cast<GameScenePlayScene*>(&screen->controller()->gameScene()) : nullptr;
        if (!view || !scene) {
            std::fprintf(stderr, "app-tour: the play screen's cube is not on screen\n");
            ok = false;
            return;
        }
        const GameScene& game = *scene->scene();
        const ZZVector3f centre =
            GameScene::_cubieNodePositionAtGridPosition(p, game.cubieSize(), game.numLayers());
        const ZZVector3f out = ZZVector3fScale(ZZVector3fFromVector3i(ZZDirectionOfFaceIndex(face)),
                                               static_cast<float>(game.cubieSize() / 2));
        const ZZVector3f local = ZZVector3fAdd(centre, out);
        const scene3d::Vec3 at = view->sceneView()->projectPoint(
            game.cubieNodesContainer()->worldTransform().transformPoint({local.x, local.y, local.z}));
        harness.doubleTap(view->convertToWindow({at.x, at.y}));
        advance(0.5);
    }

    // Scrambles the cube and plays its solution as the player's own moves, up to the win screen, and waits
    // until the replay shows the player's third move.
    void winTheGame() {
        tap("buttonScramleCubes");
        advance(8.0);
        PlayCubeScreen* screen = play();
        if (!screen) {
            std::fprintf(stderr, "app-tour: the play screen is not on screen\n");
            ok = false;
            return;
        }
        PlayCubeViewController& controller = *screen->controller();
        const long scrambled = controller.indexAfterCubesScrambled();
        const auto solution = PlaySolver::facade().solutionForNumLayers(
            controller.numLayers(), controller.gameScene().cubeModel().convertCubeToFaceletsString(), 20,
            10000, 0, 0);
        if (!solution) {
            std::fprintf(stderr, "app-tour: no solution for the scrambled cube\n");
            ok = false;
            return;
        }
        controller.performRotationActionsBySolutionString(*solution, false, 0.3, true, {});
        for (double waited = 0; play() && waited < 60.0; waited += 0.05) {
            advance(0.05);
        }
        if (play()) {
            std::fprintf(stderr, "app-tour: the solution played but no win screen came\n");
            ok = false;
            return;
        }
        // The replay: half a second after the set-up, the scramble at 0.25 s a turn, then 0.6 s a move.
        advance(0.5 + static_cast<double>(scrambled) * 0.25 + 2 * 0.6 + 0.1);
    }
};

struct Step {
    std::string screen;
    std::function<void(Tour&)> reach;
};

std::vector<Step> steps() {
    std::vector<Step> table{
        {"play", [](Tour& t) { t.advance(1.0); }},
        {"keyboard",
         [](Tour& t) {
             t.tap("buttonShowKeyboard");
             t.advance(0.3);
         }},
        {"face-marks",
         [](Tour& t) {
             t.doubleTapSticker({0, 2, 2}, 0);
             t.doubleTapSticker({2, 2, 2}, 0);
             for (const char* key : {"key.F", "key.U", "key.F'"}) {
                 t.tap(key);
                 t.advance(0.4);
             }
             t.tap("buttonShowKeyboard");
             t.advance(0.3);
         }},
        {"face-mark-menu",
         [](Tour& t) {
             t.tap("buttonShowMarks");
             t.advance(0.5);
         }},
        {"cube-in-2d",
         [](Tour& t) {
             t.tap("buttonShowMarks");
             t.advance(0.3);
             t.tap("button_showHideCubeIn2D");
             t.advance(1.0);
             // A few turns while the view is shown: it follows them.
             t.tap("buttonShowKeyboard");
             t.advance(0.3);
             for (const char* key : {"key.R", "key.U'", "key.L"}) {
                 t.tap(key);
                 t.advance(0.4);
             }
             t.tap("buttonShowKeyboard");
             t.advance(0.3);
         }},
        {"menu",
         [](Tour& t) {
             t.tap("buttonShowMenu");
             t.advance(0.6);
         }},
        {"order-sheet",
         [](Tour& t) {
             t.tap("buttonNewGame");
             t.advance(0.5);
             t.tap("cubeRank4");
             t.advance(0.5);
         }},
        {"help-1",
         [](Tour& t) {
             t.tap("buttonCancel");
             t.advance(0.5);
             t.tap("buttonHelp");
             t.advance(0.6);
         }},
    };
    for (int page = 2; page <= helpPages; ++page) {
        table.push_back({"help-" + std::to_string(page), [](Tour& t) {
                             t.swipeLeft();
                             t.advance(0.5);
                         }});
    }
    table.push_back({"win", [](Tour& t) {
                         t.tap("dismissButton");
                         t.advance(0.6);
                         t.winTheGame();
                     }});
    return table;
}

} // namespace

int main(int argc, char** argv) {
    // Settings, usage events and logs of the tour's own, never the player's.
    QTemporaryDir state;
    qputenv("XDG_CONFIG_HOME", QDir(state.path()).filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(state.path()).filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Cube");
    QCommandLineParser parser;
    parser.setApplicationDescription("One picture of every screen of the game (run under Xvfb).");
    parser.addHelpOption();
    const QCommandLineOption outOption({"o", "out"}, "Folder for the pictures.", "dir", "app-tour");
    parser.addOption(outOption);
    parser.process(app);
    QDir out(parser.value(outOption));
    if (!state.isValid() || !out.mkpath(".")) {
        std::fprintf(stderr, "app-tour: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    // As the game runs today: ads off.
    AdSettings adSettings;
    adSettings.adsEnabled = false;
    GAD_Network_Ads::setSettings(adSettings);
    foundation::ManualExecutor background;
    foundation::setGlobalQueue(&background);
    ui::UiHarness harness;
    Tour tour{harness, background};
    {
        GameApplication game(harness.windowPtr());
        ui::ScreenFactory::shared().registerScreen("GamePlay", [] {
            auto play = std::make_shared<PlayCubeScreen>();
            auto engine = std::make_shared<std::mt19937>(7);
            play->setRandomSource([engine](uint32_t bound) {
                return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine);
            });
            return play;
        });
        game.launch(3);
        game.didBecomeActive();
        for (const Step& step : steps()) {
            step.reach(tour);
            const QString file = out.filePath(QString::fromStdString(step.screen) + ".png");
            if (!harness.render(2.0).save(file)) {
                std::fprintf(stderr, "app-tour: could not write %s\n", qPrintable(file));
                tour.ok = false;
            }
            std::printf("screen %s %s\n", step.screen.c_str(), qPrintable(file));
        }
        harness.window().setRootScreen(nullptr);
    }
    foundation::setGlobalQueue(nullptr);
    return tour.ok ? 0 : 1;
}
