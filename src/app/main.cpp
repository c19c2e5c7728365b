#include "ads/GAD_Network_Ads.h"
#include "app/GameApplication.h"
#include "app/GameWindow.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogFile.h"
#include "platform/foundation/QtRunLoop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/QtSensorsMotionManager.h"
#include "platform/ui/Window.h"
#include "solvers/DepthTables.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rule "cube.debug=true" in QT_LOGGING_RULES shows the log on the terminal too, as --verbose does.
Q_LOGGING_CATEGORY(cubeLog, "cube", QtWarningMsg)

constexpr const char* programName = "cube";

} // namespace

// The game: one window, first showing the play screen, from which the menu leads to every other screen.
// The command line is read before anything needs a display.
int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QString::fromLatin1(programName));
    QCoreApplication::setApplicationVersion(QStringLiteral(CUBE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A cube puzzle: drag a layer to turn it, drag beside the cube to turn it "
        "whole, wheel to zoom.\nIt keeps its settings (launch count, credits, window place) in "
        "$XDG_CONFIG_HOME/cube/defaults.json, its pictures and usage events in $XDG_DATA_HOME/cube, its log "
        "in $XDG_STATE_HOME/cube and its solver tables in $XDG_CACHE_HOME/cube (by default ~/.config, "
        "~/.local/share, ~/.local/state and ~/.cache).");
    const QCommandLineOption orderOption({"o", "order"}, "Cube order of the first game, 1 to 7 (default 3).",
                                         "n", "3");
    const QCommandLineOption noAdsOption(
        "no-ads", "Turn ads off: every feature is free. (Ads are on unless this is given or the settings "
                  "file stores false under \"AdSettings.adsEnabledGlobally\".)");
    const QCommandLineOption verboseOption(
        "verbose", "Show the log on the terminal too (it is always written to cube.log in the state folder, "
                   "~/.local/state/cube unless XDG_STATE_HOME names another).");
    parser.addOptions({orderOption, noAdsOption, verboseOption});
    if (const auto exit =
            foundation::parseCommandLine(parser, foundation::argumentList(argc, argv), programName)) {
        return *exit;
    }
    bool isNumber = false;
    const int order = parser.value(orderOption).toInt(&isNumber);
    if (!isNumber || order < 1 || order > 7) {
        return foundation::commandLineError(programName,
                                            "--order must be a whole number from 1 to 7, not \"" +
                                                parser.value(orderOption).toStdString() + "\"");
    }

    auto log = std::make_shared<foundation::LogFile>(foundation::stateFolder() / "cube.log");
    if (!log->isOpen()) {
        std::fprintf(stderr, "cube: cannot write the log file %s\n", log->path().c_str());
    }
    foundation::logTo(log, parser.isSet(verboseOption) || cubeLog().isDebugEnabled());
    if (const auto moved = foundation::adoptEarlierDataFolder()) {
        foundation::logLine(*moved);
    }

    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Cube"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(programName));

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

    auto window = std::make_shared<ui::Window>(QSizeF(GameWindow::firstSize));
    GameApplication game(window);
    GameApplication::installFullScreenAdLoaders();
    game.launch(order);
    GameWindow gameWindow(game, window);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&gameWindow] { gameWindow.saveGeometry(); });
    gameWindow.show();
    const int status = app.exec();
    // A scan's frame may be waiting for the main loop to take its result: the screens leave, which stops
    // the camera, and the loop runs on until the background work is done, before the loop goes away.
    window->setRootScreen(nullptr);
    foundation::finishThreadPoolWork();
    return status;
}
