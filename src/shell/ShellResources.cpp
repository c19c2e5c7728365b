#include "shell/ShellResources.h"

#include "platform/foundation/Log.h"

#include <mutex>

// Outside any namespace: the resource initialiser must be declared at global scope.
void loadShellResources() {
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(shell_resources); });
}

QImage shellImage(const std::string& name) {
    loadShellResources();
    QImage image(":/images/" + QString::fromStdString(name));
    if (image.isNull()) {
        foundation::logLine("shellImage:: missing picture " + name);
        return image;
    }
    image.setDevicePixelRatio(2.0);
    return image;
}
