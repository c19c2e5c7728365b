#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/QtRunLoop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"
#include "ScanNavigation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

// The game: one window with the play screen as its root screen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Cube");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A cube puzzle: drag a layer to turn it, drag beside the cube to turn it "
        "whole, wheel to zoom.");
    parser.addHelpOption();
    const QCommandLineOption orderOption({"o", "order"}, "Cube order, 1 to 7 (default 3).", "n", "3");
    const QCommandLineOption scanOption("scan", "Scan a real cube of order 2, 3 or 4 with the webcam first.", "n");
    parser.addOption(orderOption);
    parser.addOption(scanOption);
    parser.process(app);
    bool isNumber = false;
    const int order = parser.value(orderOption).toInt(&isNumber);
    if (!isNumber || order < 1 || order > 7) {
        std::fprintf(stderr, "cube: --order must be a whole number from 1 to 7, not \"%s\"\n",
                     qPrintable(parser.value(orderOption)));
        return 2;
    }

    const int scanOrder = parser.isSet(scanOption) ? parser.value(scanOption).toInt(&isNumber) : 0;
    if (parser.isSet(scanOption) && (!isNumber || scanOrder < 2 || scanOrder > 4)) {
        std::fprintf(stderr, "cube: --scan must be 2, 3 or 4, not \"%s\"\n", qPrintable(parser.value(scanOption)));
        return 2;
    }

    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    AdSettings adSettings;
    adSettings.adsEnabled = false;
    GAD_Network_Ads::setSettings(adSettings);
    services::AnalyticsSink::setShared(
        std::make_shared<services::JsonLinesAnalytics>(services::JsonLinesAnalytics::defaultFilePath()));

    // A scan wants a wider window: a webcam's picture is wider than tall, and the detector looks at its
    // middle square.
    const QSizeF size = scanOrder ? QSizeF(540, 900) : QSizeF(390, 844);
    auto window = std::make_shared<ui::Window>(size);
    auto screen = std::make_shared<PlayCubeScreen>();
    screen->setNumLayers(order);
    auto navigation = std::make_shared<ScanNavigation>(window, [screen] { return screen; });
    if (scanOrder) {
        navigation->showCubeRecognizer(scanOrder);
    } else {
        window->setRootScreen(screen);
    }

    ui::HostWidget host(window);
    host.setWindowTitle("Cube");
    host.resize(size.toSize());
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, [screen](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            screen->applicationWillEnterForeground();
        } else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
            screen->applicationDidEnterBackground();
        }
    });
    host.show();
    const int status = app.exec();
    return status;
}
