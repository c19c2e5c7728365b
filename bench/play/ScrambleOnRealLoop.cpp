#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PrivateFolders.h"
#include "platform/foundation/QtRunLoop.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>
#include <optional>

// How long a scramble takes in a real window on the program's own loop (run it under Xvfb): the time from
// the scramble button's action to the scramble's end, against the sum of its turns' durations.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times one scramble in a real window on the Qt run loop.");
    parser.addHelpOption();
    const QCommandLineOption orderOption("order", "Cube order, 1 to 7 (default 3).", "n", "3");
    parser.addOption(orderOption);
    parser.process(app);
    const int order = parser.value(orderOption).toInt();
    if (order < 1 || order > 7) {
        std::fprintf(stderr, "scramble_real_loop: --order must be 1 to 7\n");
        return 2;
    }

    // Settings of its own: runs at the same time share no file.
    const foundation::PrivateFolders folders(foundation::PrivateFolders::Cache::Shared);
    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    AdSettings adSettings;
    adSettings.adsEnabled = false;
    GAD_Network_Ads::setSettings(adSettings);

    auto window = std::make_shared<ui::Window>(QSizeF(390, 844));
    auto screen = std::make_shared<PlayCubeScreen>();
    screen->setNumLayers(order);
    window->setRootScreen(screen);
    ui::HostWidget host(window);
    host.resize(390, 844);
    host.show();

    double started = 0;
    std::optional<double> ended;
    foundation::setLogSink([&](const std::string& line) {
        if (line == "Shuffling completed!" && !ended) {
            ended = loop.now();
            QApplication::quit();
        }
    });
    // A second for the window to appear and the scene to be set up before the scramble starts.
    loop.postAfter(1.0, [&] {
        started = loop.now();
        screen->controller()->button_ScrambleCubesClicked();
    });
    loop.postAfter(60.0, [] { QApplication::quit(); });
    app.exec();
    foundation::setLogSink({});
    if (!ended) {
        std::fprintf(stderr, "scramble_real_loop: the scramble did not end within a minute\n");
        return 1;
    }
    const int turns = 2 * order * order;
    const double due = turns * PlayCubeViewController::scrambleStepDuration(order);
    std::printf("order %d: %d turns, scramble took %.3f s, its turns last %.3f s\n", order, turns,
                *ended - started, due);
    return 0;
}
