#include "ads/GAD_Network_Ads.h"
#include "app/GameApplication.h"
#include "platform/foundation/QtRunLoop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/QtSensorsMotionManager.h"
#include "platform/ui/ApplicationLifeCycle.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Window.h"
#include "solvers/DepthTables.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QShortcut>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The game: one window, first showing the play screen, from which the menu leads to every other screen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Cube");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A cube puzzle: drag a layer to turn it, drag beside the cube to turn it "
        "whole, wheel to zoom.");
    parser.addHelpOption();
    const QCommandLineOption orderOption({"o", "order"}, "Cube order of the first game, 1 to 7 (default 3).",
                                         "n", "3");
    parser.addOption(orderOption);
    const QCommandLineOption noAdsOption(
        "no-ads", "Turn ads off: every feature is free. (Ads are on unless this is given or the settings "
                  "file stores false under \"AdSettings.adsEnabledGlobally\".)");
    parser.addOption(noAdsOption);
    parser.process(app);
    bool isNumber = false;
    const int order = parser.value(orderOption).toInt(&isNumber);
    if (!isNumber || order < 1 || order > 7) {
        std::fprintf(stderr, "cube: --order must be a whole number from 1 to 7, not \"%s\"\n",
                     qPrintable(parser.value(orderOption)));
        return 2;
    }

    // The solvers' large distance tables load from the cache folder (or are built there) while the player
    // looks at the first screen; until they are ready the solvers search with their small tables.
    cubie::prepareDepthTables();

    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    // The cube follows the computer's tilt where it has a motion sensor; elsewhere nothing runs for it.
    services::MotionManager::setShared(std::make_shared<services::QtSensorsMotionManager>());
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments()) {
        arguments.push_back(argument.toStdString());
    }
    GAD_Network_Ads::configureForLaunch(arguments);

    auto window = std::make_shared<ui::Window>(QSizeF(390, 844));
    GameApplication game(window);
    GameApplication::installFullScreenAdLoaders();
    game.launch(order);
    ui::HostWidget host(window);
    host.setWindowTitle("Cube");
    host.resize(390, 844);
    QShortcut quit(QKeySequence::Quit, &host);
    QObject::connect(&quit, &QShortcut::activated, &app, &QApplication::quit);
    new ui::ApplicationLifeCycle(host, {[&game] { game.didBecomeActive(); },
                                        [&game] { game.willEnterForeground(); },
                                        [&game] { game.didEnterBackground(); }});
    host.show();
    return app.exec();
}
