// Drives the whole application on a manual clock through every screen it has, as a player would (taps
// and swipes through the window), and saves one picture of each: NAME.png in the output folder, with a
// line "screen NAME FILE" per picture. Settings and data live in a fresh folder of their own and the
// scramble is seeded, so the same run gives the same pictures. Run it under Xvfb.
//
// A screen is added with one more row in steps(): its name and how to reach it from the screen before.
#include "LoopbackHttpServer.h"
#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "app/GameApplication.h"
#include "engagement/MoreAppListManager.h"
#include "engagement/MoreAppsListVC.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/PrivateFolders.h"
#include "platform/media/SyntheticCubeSource.h"
#include "platform/scene3d/view/Scene3DView.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"
#include "play/GameScenePlayScene.h"
#include "play/PlayCubeScreen.h"
#include "play/PlaySolver.h"
#include "recognition/CubeRecognizerViewController.h"
#include "recognition/SyntheticScan.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int helpPages = 7;
// Frames of the synthetic camera (30 a second, 60 for each face): from the scanning screen's start into the
// run of detections of the second face, and from there past the solution's hand-over.
constexpr int framesPerFace = 60;
constexpr int recognitionOfTheSecondFace = framesPerFace * 2 + 45;
constexpr int restOfTheScan = framesPerFace * 6 + 90;
// The scanned cube is only lightly scrambled: the solver then proves its solution the shortest long
// before its minimum search time, and hands over the same moves however fast the machine is.
constexpr int scrambleTurns = 4;
// The tour's web site with the maker's other apps, on the loopback address; a fixed port keeps the address
// (which the screen shows) the same from run to run when the port is free.
constexpr quint16 makerSitePort = 47311;

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An app icon: a rounded square in `colour` with a white letter.
QByteArray appIcon(const QColor& colour, const QString& letter) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 120);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, 120, 120), 26, 26);
    QFont font = p.font();
    font.setPixelSize(64);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 120, 120), Qt::AlignCenter, letter);
    p.end();
    return png(image);
}

// A trailer's still: a dusk gradient with a title.
QByteArray albumPicture(const QString& title) {
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 320, 180);
    g.setColorAt(0, QColor(40, 60, 140));
    g.setColorAt(1, QColor(200, 80, 60));
    p.fillRect(image.rect(), g);
    QFont font = p.font();
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, title);
    p.end();
    return png(image);
}

// Serves the maker's list of three other apps, their icons and one trailer picture.
void serveMakerSite(LoopbackHttpServer& site) {
    const auto entry = [](const QString& name, const QString& about, const QString& id, bool free) {
        return QJsonObject{{"appNameString", name},
                           {"appDescriptionString", about},
                           {"appURL", "https://apps.example/" + id},
                           {"appIsFree", free},
                           {"appBundleID", "org.example." + id},
                           {"appImageFileName", id + ".png"}};
    };
    QJsonObject trainer = entry("Cube Trainer", "Learn the moves one algorithm at a time.", "trainer", true);
    trainer["appAlbumFileName"] = "trainer.png";
    trainer["appVideoFileName"] = "trainer.mp4";
    const QJsonArray list{
        trainer, entry("Colour Match", "Match the colours before the clock runs out.", "colours", false),
        entry("Sliding Tiles", "The classic fifteen puzzle, and bigger ones.", "tiles", true)};
    using Route = LoopbackHttpServer::Route;
    site.setRoute("/AppInfoList/AppInfoList.json", Route::answer(200, QJsonDocument(list).toJson()));
    site.setRoute("/AppInfoList/AppIcons/trainer.png", Route::answer(200, appIcon(QColor(255, 149, 0), "T")));
    site.setRoute("/AppInfoList/AppIcons/colours.png",
                  Route::answer(200, appIcon(QColor(175, 82, 222), "C")));
    site.setRoute("/AppInfoList/AppIcons/tiles.png", Route::answer(200, appIcon(QColor(48, 176, 199), "S")));
    site.setRoute("/AppInfoList/AppAlbum/trainer.png", Route::answer(200, albumPicture("Cube Trainer")));
}

struct Tour {
    ui::UiHarness& harness;
    foundation::ManualExecutor& background;
    bool ok{true};

    void advance(double seconds) {
        harness.advance(seconds);
        background.runAll();
        harness.runPending();
    }
    // The clock a frame at a time, so that each camera frame is examined before the next arrives.
    void advanceFrames(int frames) {
        for (int f = 0; f < frames; ++f) {
            advance(1.0 / 30.0);
        }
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
    // Waits, on the real clock, for what another thread brings (the other-apps list arrives over the
    // network), running what it posts to the main loop; false after ten seconds. The manual clock stands
    // still meanwhile, or the download's own time-out would pass in an instant.
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            harness.runPending();
            std::this_thread::yield();
        }
        return true;
    }
    // Plays turns as the player's own.
    void turn(const std::string& moves) {
        if (PlayCubeScreen* screen = play()) {
            screen->controller()->performRotationActionsBySolutionString(moves, true, 0.2, false, {});
        }
        advance(1.0);
    }
    void fail(const char* message) {
        std::fprintf(stderr, "app-tour: %s\n", message);
        ok = false;
    }

    // A key of the open move keyboard, which must turn the cube once.
    void pressKey(const std::string& name) {
        PlayCubeScreen* screen = play();
        const size_t before = screen ? screen->controller()->actionHistory().size() : 0;
        tap(name);
        advance(0.4);
        if (!screen || screen->controller()->actionHistory().size() != before + 1) {
            std::fprintf(stderr, "app-tour: %s did not turn the cube\n", name.c_str());
            ok = false;
        }
    }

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

    // Plays the scrambled cube's solution as the player's own moves, up to the win screen; closes the
    // game-over ad there and waits until the replay shows a move of the player's.
    void winTheGame() {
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
        // The game-over ad comes up over the win screen once the cross-fade has ended and can be closed
        // two seconds after; the replay (half a second after the set-up, the scramble at 0.25 s a turn,
        // then 0.6 s a move) runs on behind it.
        const double adClosed = 0.5 + 0.3 + 2.0 + 0.2;
        advance(adClosed);
        tap("houseAdClose");
        advance(0.5 + static_cast<double>(scrambled) * 0.25 + 2 * 0.6 + 0.1 - adClosed);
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
             // A touch on the cube closes the open keyboard, as any touch beside it does: it is opened
             // again for the keys.
             t.doubleTapSticker({0, 2, 2}, 0);
             t.doubleTapSticker({2, 2, 2}, 0);
             t.tap("buttonShowKeyboard");
             t.advance(0.3);
             for (const char* key : {"key.F", "key.U", "key.F'"}) {
                 t.pressKey(key);
             }
             t.tap("buttonShowKeyboard");
             t.advance(0.3);
         }},
        {"face-mark-menu",
         [](Tour& t) {
             t.tap("buttonShowMarks");
             t.advance(0.5);
         }},
        // Three undos spend the three free credits; the fourth asks to watch an ad.
        {"watch-ad-prompt",
         [](Tour& t) {
             t.tap("buttonShowMarks");
             t.advance(0.3);
             t.turn("R U F R");
             for (int undo = 0; undo < 4; ++undo) {
                 t.tap("buttonUndo");
                 t.advance(0.5);
             }
         }},
        {"house-ad-rewarded",
         [](Tour& t) {
             t.tap("buttonConfirm");
             t.advance(0.6 + 2.0);
         }},
        {"play-after-reward",
         [](Tour& t) {
             t.advance(3.5);
             t.tap("houseAdClose");
             t.advance(0.5);
         }},
        {"settings",
         [](Tour& t) {
             t.tap("buttonShowGameSettings");
             t.advance(0.5);
         }},
        // The player's own picture, handed over as the file dialog hands over the file chosen.
        {"settings-picture",
         [](Tour& t) {
             ui::ImagePicker::setChooser([](auto done) { done(std::string(CUBE_TOUR_PICTURE)); });
             t.tap("_buttonChooseCustomBackbroundImage");
             t.advance(0.5);
             ui::ImagePicker::setChooser({});
         }},
        {"play-picture",
         [](Tour& t) {
             t.tap("_buttonClose");
             t.advance(0.5);
         }},
        {"cube-in-2d",
         [](Tour& t) {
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
        {"more-apps",
         [](Tour& t) {
             t.tap("buttonCancel");
             t.advance(0.5);
             t.tap("buttonMoreApps");
             t.advance(0.5);
             const auto list = [&t]() -> MoreAppsListVC* {
                 const auto root = t.harness.window().rootScreen();
                 return root ? dynamic_cast<MoreAppsListVC*>(root->presentedScreen().get()) : nullptr;
             };
             if (!list() ||
                 !t.waitFor([&] { return list()->listState() != MoreAppsListVC::ListState::Loading; }) ||
                 list()->listState() != MoreAppsListVC::ListState::Listed || !t.waitFor([&] {
                     return t.harness.find("appVideoButton") && !t.harness.find("appVideoButton")->isHidden();
                 })) {
                 t.fail("the other-apps list did not arrive");
             }
         }},
        {"help-1",
         [](Tour& t) {
             t.tap("buttonClose");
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
    // From the first launch on, a scramble waits for its interstitial.
    table.push_back({"house-ad-interstitial", [](Tour& t) {
                         t.tap("dismissButton");
                         t.advance(0.6);
                         t.tap("buttonScramleCubes");
                         t.advance(0.3 + 0.5);
                     }});
    table.push_back({"win", [](Tour& t) {
                         t.advance(1.5);
                         t.tap("houseAdClose");
                         t.advance(8.0);
                         t.winTheGame();
                     }});
    // The scan of a real cube, with synthetic frames in place of the camera: the menu's 3 x 3 button, then
    // a face being recognised, then the solution the scan hands over.
    table.push_back({"scanning", [](Tour& t) {
                         // A new game's interstitial comes first.
                         t.tap("buttonPlayAgain");
                         t.advance(3.0);
                         t.tap("houseAdClose");
                         t.advance(1.0);
                         t.tap("buttonShowMenu");
                         t.advance(0.6);
                         t.tap("buttonSolve3x3Cube");
                         t.advanceFrames(recognitionOfTheSecondFace);
                     }});
    table.push_back({"solution", [](Tour& t) {
                         t.advanceFrames(restOfTheScan);
                         t.advance(0.6);
                     }});
    return table;
}

} // namespace

int main(int argc, char** argv) {
    // Settings, usage events and logs of the tour's own, never the player's.
    const foundation::PrivateFolders folders(foundation::PrivateFolders::Cache::Shared);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Cube");
    QCommandLineParser parser;
    parser.setApplicationDescription("One picture of every screen of the game (run under Xvfb). Writes only "
                                     "the pictures: the game's settings, usage events and log go to a "
                                     "temporary folder that is removed at the end.");
    parser.addHelpOption();
    const QCommandLineOption outOption({"o", "out"}, "Folder for the pictures.", "dir", "app-tour");
    parser.addOption(outOption);
    parser.process(app);
    QDir out(parser.value(outOption));
    if (!folders.isValid() || !out.mkpath(".")) {
        std::fprintf(stderr, "app-tour: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    // As the game starts for a new player: ads on, this the first launch.
    GAD_Network_Ads::configureForLaunch({});
    LoopbackHttpServer makerSite(std::nullopt, makerSitePort);
    serveMakerSite(makerSite);
    foundation::ManualExecutor background;
    foundation::setGlobalQueue(&background);
    ui::UiHarness harness;
    Tour tour{harness, background};
    {
        GameApplication game(harness.windowPtr());
        GameApplication::installFullScreenAdLoaders();
        MoreAppListManager::Settings site;
        site.baseAddress = makerSite.baseUrl();
        site.runningBundleID = GameApplication::defaultBundleIdentifier;
        site.allowPlainHttpOnLoopback = true;
        MoreAppListManager::setSharedInstance(std::make_shared<MoreAppListManager>(site));
        ui::ScreenFactory::shared().registerScreen("GamePlay", [] {
            auto play = std::make_shared<PlayCubeScreen>();
            auto engine = std::make_shared<std::mt19937>(7);
            play->setRandomSource([engine](uint32_t bound) {
                return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine);
            });
            return play;
        });
        ui::ScreenFactory::shared().registerScreen("CubeRecognizer", [] {
            auto scan = std::make_shared<recognition::CubeRecognizerViewController>();
            scan->setFrameSource(std::make_shared<media::SyntheticCubeSource>(
                recognition::syntheticScan(3, 5, true, scrambleTurns).pictures, framesPerFace));
            return scan;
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
        MoreAppListManager::setSharedInstance(nullptr);
    }
    foundation::setGlobalQueue(nullptr);
    return tour.ok ? 0 : 1;
}
