/*
 * Registers the Qt resource bundle with the play screens' font and pictures, and reads images from
 * it. Loading happens once per process, on first demand.
 */
#include "play/PlayResources.h"

#include "model/GameBackgroundSettingHelper.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "play/StopWatch.h"

#include <mutex>

// Outside any namespace: the resource initialiser must be declared at global scope.
void loadPlayResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        Q_INIT_RESOURCE(play_resources);
        if (!ui::registerFont(":/fonts/DSEG7Classic-Regular.ttf", StopWatch::fontName)) {
            foundation::logLine("loadPlayResources:: the seven-segment font could not be loaded");
        }
    });
}

QImage playImage(const std::string& name) {
    // A picture path resolves only once the bundle is registered, so the load comes first; repeats
    // just pass the once flag.
    loadPlayResources();
    QImage image(":/images/" + QString::fromStdString(name));
    if (image.isNull()) {
        foundation::logLine("playImage:: missing picture " + name);
    }
    return image;
}

const QImage& defaultSceneBackground() {
    static const QImage image = GameBackgroundSettingHelper::defaultUserGameBackgroundImage();
    return image;
}
