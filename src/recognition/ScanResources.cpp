#include "recognition/ScanResources.h"

#include "platform/foundation/Log.h"

#include <mutex>

// Outside any namespace: the resource initialiser must be declared at global scope.
QImage scanImage(const std::string& name) {
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(scan_resources); });
    QImage image(":/scan/images/" + QString::fromStdString(name));
    if (image.isNull()) {
        foundation::logLine("scanImage:: missing picture " + name);
    }
    return image;
}
