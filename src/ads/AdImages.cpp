#include "ads/AdImages.h"

#include "platform/foundation/Log.h"

#include <QFile>
#include <mutex>

// Outside any namespace: the resource initialiser must be declared at global scope.
static void loadAdResources() {
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(ads_resources); });
}

QImage adImage(const std::string& name) {
    loadAdResources();
    const QString path = ":/images/" + QString::fromStdString(name);
    QImage image(QFile::exists(path) ? path : path + ".png");
    if (image.isNull())
        foundation::logLine("adImage:: missing picture " + name);
    return image;
}
