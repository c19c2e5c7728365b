/*
 * Hands web addresses to the desktop through a replaceable, process-wide opener. The default
 * opener checks the address first and logs a refusal, while an installed one must make that check
 * itself.
 */
#include "platform/services/UrlOpener.h"

#include "platform/foundation/Log.h"

#include <QDesktopServices>

namespace services {
namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool openURL(const QUrl& url) override {
        if (!canOpenURL(url)) {
            foundation::logLine("UrlOpener:: refused to open " + url.toDisplayString().toStdString());
            return false;
        }
        return QDesktopServices::openUrl(url);
    }
};

std::shared_ptr<UrlOpener>& installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<DesktopUrlOpener>();
    return opener;
}

} // namespace

bool canOpenURL(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

UrlOpener& UrlOpener::shared() {
    return *installed();
}

void UrlOpener::setShared(std::shared_ptr<UrlOpener> opener) {
    installed() = opener ? std::move(opener) : std::make_shared<DesktopUrlOpener>();
}

} // namespace services
