// Draws the game's button icons into a folder (resources/images); run by hand when an icon changes.
// Usage: icons OUTPUT_FOLDER
#include "IconSet.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const auto& set : {keyboardIcons(), playIcons(), menuIcons(), appIcons(), markIcons(),
                            adPromptIcons(), scanIcons(), solutionIcons()}) {
        for (const NamedIcon& icon : set) {
            if (!icon.image.save(out.filePath(icon.name))) {
                std::fprintf(stderr, "icons: cannot write %s\n", icon.name);
                return 1;
            }
        }
    }
    return 0;
}
