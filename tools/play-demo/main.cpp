#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"
#include "play/PlayCubeScreen.h"
#include "play/PlaySolver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>

// Plays one game on the play screen of a window without a display, on a manual clock with a seeded
// scramble: loads, scrambles, turns a layer with a drag, and then, for an order with a solver, asks for
// the solution and plays it, or, for the others, undoes the drag; it saves a picture of the window at each
// step. The same seed gives the same pictures: the solver takes the first solution it finds instead of
// searching on for a shorter one as long as the time allows.
namespace {

struct Demo {
    ui::UiHarness& harness;
    QDir out;
    int shot{0};

    bool save(const char* name) {
        const QString file = out.filePath(QString("%1-%2.png").arg(++shot, 2, 10, QChar('0')).arg(name));
        const bool saved = harness.render(2.0).save(file);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
        return saved;
    }
    void tap(const char* viewName) {
        if (const ui::View* view = harness.find(viewName)) {
            harness.tap(*view);
        } else {
            std::fprintf(stderr, "play-demo: no view named %s\n", viewName);
        }
    }
};

PlaySolver firstSolutionSolver() {
    PlaySolver solver = PlaySolver::facade();
    solver.solutionForNumLayers =
        [solve = solver.solutionForNumLayers](int numLayers, const std::string& facelets, int maxDepth,
                                              int64_t timeOut, int64_t, int verbose) {
            return solve(numLayers, facelets, maxDepth, timeOut, 0, verbose);
        };
    return solver;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("play-demo");
    QCoreApplication::setApplicationVersion(CUBE_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Screenshots of a scripted game on the play screen (run under Xvfb). "
        "Writes only to the output folder: the pictures, and "
        "its own settings file, play-demo-settings.json, when a setting changes.");
    const QCommandLineOption outOption({"o", "out"}, "Folder for the pictures.", "dir", "play-demo-shots");
    const QCommandLineOption orderOption("order", "Cube order, 1 to 7 (default 3).", "n", "3");
    const QCommandLineOption seedOption("seed", "Scramble seed (default 7).", "seed", "7");
    parser.addOptions({outOption, orderOption, seedOption});
    if (const auto exit =
            foundation::parseCommandLine(parser, foundation::argumentList(argc, argv), "play-demo")) {
        return *exit;
    }
    bool isNumber = false;
    const int order = parser.value(orderOption).toInt(&isNumber);
    if (!isNumber || order < 1 || order > 7) {
        return foundation::commandLineError("play-demo",
                                            "--order must be a whole number from 1 to 7, not \"" +
                                                parser.value(orderOption).toStdString() + "\"");
    }
    const unsigned seed = parser.value(seedOption).toUInt(&isNumber);
    if (!isNumber) {
        return foundation::commandLineError("play-demo",
                                            "--seed must be a whole number of 0 or more, not \"" +
                                                parser.value(seedOption).toStdString() + "\"");
    }
    QApplication app(argc, argv);
    QDir out(parser.value(outOption));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "play-demo: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    // Settings of its own, so that the player's stored preferences cannot change the pictures.
    const QString settings = out.filePath("play-demo-settings.json");
    QFile::remove(settings);
    foundation::DefaultsStore::useStandardFile(settings.toStdString());
    AdSettings adSettings;
    adSettings.adsEnabled = false;
    GAD_Network_Ads::setSettings(adSettings);
    foundation::ManualExecutor background;
    foundation::setGlobalQueue(&background);
    ui::UiHarness harness;
    Demo demo{harness, out};

    auto engine = std::make_shared<std::mt19937>(seed);
    auto screen = std::make_shared<PlayCubeScreen>();
    screen->setNumLayers(order);
    screen->setSolver(firstSolutionSolver());
    screen->setRandomSource(
        [engine](uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine); });
    harness.window().setRootScreen(screen);
    harness.advance(0.5);
    bool ok = demo.save("start");

    demo.tap("buttonScramleCubes");
    harness.advance(1.2);
    ok &= demo.save("scrambling");
    harness.advance(4.0);
    background.runAll();
    ok &= demo.save("scrambled");

    // Half a quarter turn of the layer under the centre of the cube, held there for the picture.
    PlayCubeScene& scene = screen->controller()->gameScene();
    const QPointF from(195, 430);
    const double quarterTurn =
        std::abs(scene.convertGestureTranslationFromRotationAngle(std::numbers::pi / 2));
    harness.touchDown(from);
    for (int step = 1; step <= 8; ++step) {
        harness.advance(0.02);
        harness.touchMove(from + QPointF(0, quarterTurn * step / 16.0));
    }
    ok &= demo.save("dragging");
    for (int step = 9; step <= 16; ++step) {
        harness.advance(0.02);
        harness.touchMove(from + QPointF(0, quarterTurn * step / 16.0));
    }
    harness.advance(0.2);
    harness.touchUp(from + QPointF(0, quarterTurn));
    harness.advance(1.0);
    ok &= demo.save("turned");

    const auto& controller = *screen->controller();
    // On a cube of one cubie every turn solves it: the drag has already won the game.
    if (order == 1) {
        std::printf("state=%s history=%zu solved=%d\n", ZZGameStateName(controller.gameState()).c_str(),
                    controller.actionHistory().size(), scene.cubeModel().testIfGameWin() ? 1 : 0);
        foundation::setGlobalQueue(nullptr);
        return ok && scene.cubeModel().testIfGameWin() ? 0 : 1;
    }
    if (!PlaySolver::facade().canSolveCubeWithNumLayers(order)) {
        demo.tap("buttonUndo");
        harness.advance(1.0);
        ok &= demo.save("undone");
        const bool undone =
            static_cast<long>(controller.actionHistory().size()) == controller.indexAfterCubesScrambled();
        std::printf("state=%s history=%zu undone=%d\n", ZZGameStateName(controller.gameState()).c_str(),
                    controller.actionHistory().size(), undone ? 1 : 0);
        foundation::setGlobalQueue(nullptr);
        return ok && undone ? 0 : 1;
    }
    demo.tap("buttonAISolve");
    harness.advance(0.5);
    ok &= demo.save("solve-alert");
    demo.tap("Solve");
    harness.advance(0.5);
    ok &= demo.save("solving");
    background.runAll();
    harness.advance(1.5);
    ok &= demo.save("solution-playing");
    harness.advance(30.0);
    ok &= demo.save("solved");

    std::printf("state=%s history=%zu solved=%d\n", ZZGameStateName(controller.gameState()).c_str(),
                controller.actionHistory().size(), scene.cubeModel().testIfGameWin() ? 1 : 0);
    foundation::setGlobalQueue(nullptr);
    return ok && scene.cubeModel().testIfGameWin() ? 0 : 1;
}
