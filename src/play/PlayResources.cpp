#include "play/PlayResources.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "play/StopWatch.h"

#include <QLinearGradient>
#include <QPainter>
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
    loadPlayResources();
    QImage image(":/images/" + QString::fromStdString(name));
    if (image.isNull()) {
        foundation::logLine("playImage:: missing picture " + name);
    }
    return image;
}

const QImage& defaultSceneBackground() {
    static const QImage image = [] {
        QImage drawn(500, 1000, QImage::Format_RGB32);
        QPainter p(&drawn);
        QLinearGradient g(0, 0, 0, drawn.height());
        g.setColorAt(0.0, QColor(255, 192, 0));
        g.setColorAt(0.5, QColor(192, 96, 64));
        g.setColorAt(1.0, QColor(255, 255, 0));
        p.fillRect(drawn.rect(), g);
        return drawn;
    }();
    return image;
}
