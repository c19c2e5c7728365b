#pragma once

#include <QUrl>
#include <memory>
#include <optional>

// Opens addresses in the desktop's browser. Addresses reach it from downloaded lists and settings, and the
// desktop hands every scheme to some program (file:, custom handlers), so only https addresses with a host
// are ever opened.
namespace services {

// True for an https address with a host.
bool canOpenURL(const QUrl& url);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens `url` when canOpenURL() allows it; returns whether it was handed on.
    virtual bool openURL(const QUrl& url) = 0;
    // The address of this application's page in the system's settings; the desktop has none.
    virtual std::optional<QUrl> applicationSettingsURL() const { return std::nullopt; }

    // The process's opener: the desktop's, unless a test has installed its own.
    static UrlOpener& shared();
    static void setShared(std::shared_ptr<UrlOpener> opener); // nullptr restores the desktop's
};

} // namespace services
