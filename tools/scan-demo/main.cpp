// Runs the real scanning screen in a window on a folder of pictures (or on synthetic frames of a random
// cube, held by a player who turns it when the screen asks and not before) as if they came from a
// webcam, and prints what the scan did:
//   state NAME          at each change of the screen's state
//   facelets STRING     the facelet string the scan built, before solving ("none" when it built none)
//   solution MOVES      the moves handed to the solution screen (nothing after the word for a solved
//                       cube), or "none"
// With --out it saves a picture of each state and one of the solution screen; with --bench it also prints
// the time from the sixth confirmation to the solution screen and the per-frame pipeline time. Exit
// status 0 when a solution was shown on the solution screen, 1 otherwise, 2 for a bad call.
#include "ScanDemo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The scanning screen on a folder of pictures or on synthetic frames (run under "
        "Xvfb).");
    parser.addHelpOption();
    const QCommandLineOption orderOption("order", "Cube order: 2, 3 or 4.", "N");
    const QCommandLineOption framesOption("frames", "Folder of pictures, shown in name order.", "DIR");
    const QCommandLineOption holdOption(
        "hold", "Frames each picture is shown for, at 30 a second (default 60).", "FRAMES", "60");
    const QCommandLineOption outOption(
        "out", "Folder for a picture of each state and of the solution screen.", "DIR");
    const QCommandLineOption syntheticOption("synthetic",
                                             "Synthetic frames of a random cube from this seed, in place "
                                             "of --frames.",
                                             "SEED");
    const QCommandLineOption benchOption("bench",
                                         "Also print the time from the sixth confirmation to the solution "
                                         "screen and the time per frame.");
    parser.addOptions({orderOption, framesOption, holdOption, outOption, syntheticOption, benchOption});
    parser.process(app);

    ScanDemoOptions options;
    bool ok = false;
    options.order = parser.value(orderOption).toInt(&ok);
    if (!ok || options.order < 2 || options.order > 4) {
        std::fprintf(stderr, "scan-demo: --order must be 2, 3 or 4\n");
        return 2;
    }
    options.hold = parser.value(holdOption).toInt(&ok);
    if (!ok || options.hold < 1) {
        std::fprintf(stderr, "scan-demo: --hold must be a whole number of frames, 1 or more\n");
        return 2;
    }
    if (parser.isSet(framesOption) == parser.isSet(syntheticOption)) {
        std::fprintf(stderr, "scan-demo: give either --frames DIR or --synthetic SEED\n");
        return 2;
    }
    if (parser.isSet(syntheticOption)) {
        options.syntheticSeed = parser.value(syntheticOption).toULongLong(&ok);
        if (!ok) {
            std::fprintf(stderr, "scan-demo: --synthetic must be a whole number\n");
            return 2;
        }
    } else {
        options.frames = parser.value(framesOption).toStdString();
    }
    if (parser.isSet(outOption)) {
        options.out = parser.value(outOption).toStdString();
    }
    options.bench = parser.isSet(benchOption);
    return runScanDemo(options);
}
