#include "model/QtSoundEffectFactory.h"

#include "platform/foundation/Log.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace {

class QtSoundEffect final : public SoundEffect {
public:
    explicit QtSoundEffect(const QString& path) {
        // QSoundEffect loads in the background, so a file it cannot decode shows up only as a later
        // status change; the player is then dropped and made again on the next request.
        QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_effect, [this, path] {
            if (m_effect.status() == QSoundEffect::Error) {
                foundation::logLine(
                    "Error: [AVAudioPlayer initWithContentsOfURL:] failed error=cannot load " +
                    path.toStdString());
            }
        });
        m_effect.setSource(QUrl("qrc" + path));
    }

    void play() override { m_effect.play(); }
    bool hasFailed() const override { return m_effect.status() == QSoundEffect::Error; }

private:
    QSoundEffect m_effect;
};

} // namespace

std::string QtSoundEffectFactory::resourcePath(const std::string& resource, const std::string& type) {
    return ":/sounds/" + resource + "." + type;
}

SoundEffectFactory::Result QtSoundEffectFactory::makeSoundEffect(const std::string& resource,
                                                                 const std::string& type) {
    const QString path = QString::fromStdString(resourcePath(resource, type));
    if (!QFile::exists(path)) {
        return {};
    }
    return {std::make_unique<QtSoundEffect>(path), {}};
}
