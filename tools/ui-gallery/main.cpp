// Renders the control gallery to one PNG, or the ad layer's pictures into a folder.
// Usage: ui-gallery OUTPUT.png [SCALE]
//        ui-gallery --ads FOLDER
//        ui-gallery --help | --version
#include "AdGallery.h"
#include "Gallery.h"
#include "platform/foundation/CommandLine.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The folder must already exist, since nothing here creates it. Writing stops at the first picture
// that fails to save, and the ones saved before it stay on disk.
int writeAdPictures(const char* folder) {
    const QDir out(QString::fromLocal8Bit(folder));
    if (!out.exists()) {
        return foundation::commandLineError("ui-gallery", std::string("no folder ") + folder);
    }
    for (const NamedPicture& picture : renderAdPictures()) {
        const QString path = out.filePath(QString::fromStdString(picture.name));
        // With no format argument, QImage-style saving picks the format from the suffix, so each
        // picture's name has to carry one.
        if (!picture.image.save(path)) {
            std::fprintf(stderr, "ui-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("picture %s\n", qPrintable(path));
    }
    return 0;
}

} // namespace

constexpr const char* usageText =
    "usage: ui-gallery OUTPUT.png [SCALE]\n"
    "       ui-gallery --ads FOLDER\n"
    "       ui-gallery --help | --version\n"
    "  SCALE is the picture's pixels per point, above 0 and at most 4 (default 2)\n";

int main(int argc, char** argv) {
    // Arguments are handled left to right, so "--bogus --help" reports the unknown option and
    // never reaches the help.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ui-gallery %s\n", CUBE_VERSION);
            return 0;
        }
        // This also catches a negative SCALE: "-1" is reported as an unknown option.
        if (argv[i][0] == '-' && std::strcmp(argv[i], "--ads") != 0) {
            return foundation::commandLineError("ui-gallery", std::string("unknown option ") + argv[i]);
        }
    }
    // "--ads" counts only in first place. In "out.png --ads" it is read as SCALE, which atof turns
    // into 0, and the range check rejects it.
    const bool ads = argc >= 2 && std::strcmp(argv[1], "--ads") == 0;
    if (argc < 2 || argc > 3 || (ads && argc != 3)) {
        return foundation::commandLineError("ui-gallery", argc < 2 ? "no output file given"
                                                          : ads    ? "--ads takes one folder"
                                                                   : "too many arguments");
    }
    const double scale = argc == 3 && !ads ? std::atof(argv[2]) : 2.0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(scale > 0.0 && scale <= 4.0)) {
        return foundation::commandLineError("ui-gallery", "SCALE must be above 0 and at most 4");
    }
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (ads)
        return writeAdPictures(argv[2]);
    if (!renderGallery(scale).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "ui-gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
