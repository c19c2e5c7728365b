/*
 * Loads pictures by file name from the compiled-in Qt resources; both lookups register those
 * resources before they read.
 */
#include "shell/ShellResources.h"

#include "platform/foundation/Log.h"

#include <mutex>

// Outside any namespace: the resource initialiser must be declared at global scope.
void loadShellResources() {
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(shell_resources); });
}

namespace {
QImage shipped(const QString& path) {
    loadShellResources();
    QImage image(path);
    if (image.isNull()) {
        foundation::logLine("shellImage:: missing picture " + path.toStdString());
        return image;
    }
    // A picture 120 pixels wide now counts as 60 points, so it is laid out at half its pixel size.
    image.setDevicePixelRatio(2.0);
    return image;
}
} // namespace

QImage shellImage(const std::string& name) {
    return shipped(":/images/" + QString::fromStdString(name));
}

QImage helpPicture(const std::string& name) {
    return shipped(":/help/" + QString::fromStdString(name));
}
