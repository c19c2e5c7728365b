/*
 * Loads pictures by path on first use and answers later requests from a map that lives as long as
 * the process.
 */
#include "scene/SceneImages.h"

#include "platform/foundation/Log.h"

#include <map>
#include <string>

const QImage& bundleImage(const char* path) {
    static std::map<std::string, QImage> images;
    auto it = images.find(path);
    if (it == images.end()) {
        QImage image(QString::fromUtf8(path));
        if (image.isNull())
            foundation::logLine(std::string("GameScene:: missing image resource ") + path);
        // An empty image is stored too, so a missing path is logged once; map references survive
        // later insertions.
        it = images.emplace(path, std::move(image)).first;
    }
    return it->second;
}
