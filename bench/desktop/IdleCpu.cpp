#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "app/GameApplication.h"
#include "app/GameWindow.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PrivateFolders.h"
#include "platform/foundation/QtRunLoop.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

// The game's CPU use while it waits for the player, from /proc over a stretch of seconds, in a real window
// on the program's own loop (run it under Xvfb). States: "pulse" (before the first scramble, the scramble
// button pulses), "stopwatch" (after a scramble, only the stopwatch runs), "idle" (after the solver has
// played its solution: nothing moves).
namespace {

// User and system time of this process so far, in clock ticks.
long cpuTicks() {
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLong() + fields.value(12).toLong();
}

} // namespace

int main(int argc, char** argv) {
    // Settings, usage events and logs of the benchmark's own, never the player's.
    const foundation::PrivateFolders folders(foundation::PrivateFolders::Cache::Shared);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Cube");
    QCommandLineParser parser;
    parser.setApplicationDescription("CPU use of the waiting game in a real window (run it under Xvfb).");
    parser.addHelpOption();
    const QCommandLineOption sizeOption("size", "Window size (default 390x844).", "WxH", "390x844");
    const QCommandLineOption stateOption("state", "pulse, stopwatch or idle (default pulse).", "state",
                                         "pulse");
    const QCommandLineOption secondsOption("seconds", "Length of the measurement (default 10).", "s", "10");
    parser.addOptions({sizeOption, stateOption, secondsOption});
    parser.process(app);
    const QStringList size = parser.value(sizeOption).split('x');
    const int width = size.value(0).toInt();
    const int height = size.size() == 2 ? size.value(1).toInt() : 0;
    const std::string wanted = parser.value(stateOption).toStdString();
    const double seconds = parser.value(secondsOption).toDouble();
    if (width <= 0 || height <= 0 || seconds <= 0 ||
        (wanted != "pulse" && wanted != "stopwatch" && wanted != "idle")) {
        std::fprintf(stderr, "idle_cpu: bad --size, --state or --seconds\n");
        return 2;
    }

    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    AdSettings adSettings;
    adSettings.adsEnabled = false;
    GAD_Network_Ads::setSettings(adSettings);
    auto window = std::make_shared<ui::Window>(QSizeF(width, height));
    GameApplication game(window);
    game.launch(3);
    GameWindow gameWindow(game, window);
    gameWindow.widget().resize(width, height);
    gameWindow.show();

    auto controller = [&] { return dynamic_cast<PlayCubeScreen&>(*window->rootScreen()).controller(); };
    long before = 0;
    double started = 0;
    auto measure = [&] {
        loop.postAfter(2.0, [&] {
            before = cpuTicks();
            started = loop.now();
            loop.postAfter(seconds, [] { QApplication::quit(); });
        });
    };
    std::map<std::string, std::function<void()>> next;
    foundation::setLogSink([&](const std::string& line) {
        if (const auto it = next.find(line); it != next.end()) {
            auto step = std::move(it->second);
            next.erase(it);
            loop.post(std::move(step));
        }
    });
    if (wanted == "pulse") {
        loop.postAfter(1.0, measure);
    } else {
        loop.postAfter(1.0, [&] { controller()->button_ScrambleCubesClicked(); });
        if (wanted == "stopwatch") {
            next["Shuffling completed!"] = measure;
        } else {
            // The solve button asks first; Return accepts.
            next["Shuffling completed!"] = [&] {
                controller()->buttonSolveCubeTwoPhase_Clicked();
                loop.postAfter(0.5, [&] { window->keyPressed(ui::Key::Return); });
            };
            next["Solution actions complete!"] = measure;
        }
    }
    loop.postAfter(120.0 + seconds, [] { QApplication::quit(); });
    app.exec();
    foundation::setLogSink({});
    const long after = cpuTicks();
    if (started == 0) {
        std::fprintf(stderr, "idle_cpu: the game never reached the state \"%s\"\n", wanted.c_str());
        return 1;
    }
    const double elapsed = loop.now() - started;
    const double percent =
        100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
    std::printf("%-9s %4dx%-4d %5.1f %% of a core over %.1f s\n", wanted.c_str(), width, height, percent,
                elapsed);
    window->setRootScreen(nullptr);
    return 0;
}
