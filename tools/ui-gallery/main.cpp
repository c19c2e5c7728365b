// Renders the control gallery to one PNG, or the ad layer's pictures into a folder.
// Usage: ui-gallery OUTPUT.png [SCALE]
//        ui-gallery --ads FOLDER
#include "AdGallery.h"
#include "Gallery.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int writeAdPictures(const char* folder) {
    const QDir out(QString::fromLocal8Bit(folder));
    if (!out.exists()) {
        std::fprintf(stderr, "ui-gallery: no folder %s\n", folder);
        return 2;
    }
    for (const NamedPicture& picture : renderAdPictures()) {
        const QString path = out.filePath(QString::fromStdString(picture.name));
        if (!picture.image.save(path)) {
            std::fprintf(stderr, "ui-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("picture %s\n", qPrintable(path));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--ads") == 0)
        return writeAdPictures(argv[2]);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ui-gallery OUTPUT.png [SCALE]\n       ui-gallery --ads FOLDER\n");
        return 2;
    }
    const double scale = argc == 3 ? std::atof(argv[2]) : 2.0;
    if (!(scale > 0.0 && scale <= 4.0)) {
        std::fprintf(stderr, "ui-gallery: SCALE must be above 0 and at most 4\n");
        return 2;
    }
    if (!renderGallery(scale).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "ui-gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
