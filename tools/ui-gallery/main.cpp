// Renders the control gallery to one PNG. Usage: ui-gallery OUTPUT.png [SCALE]
#include "Gallery.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ui-gallery OUTPUT.png [SCALE]\n");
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
