#pragma once

#include "engagement/AppInfoItem.h"
#include "engagement/AppInfoListAddress.h"

#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// What a request for the list gets: the list with all its icons, or the reason the download failed.
struct AppsInfoListReply {
    std::shared_ptr<const AppsInfoList> list;
    std::string failure;

    bool succeeded() const { return list != nullptr; }
};

// Fetches the maker's other applications and their icons once per process and hands the finished list to
// every caller, including those who asked while the download ran (all of them share one download). The
// running application's entry and the entries of the caller's filter are dropped. A download that fails
// for any reason (network error, time-out, a reply above its size cap, bad JSON, a malformed entry, an icon
// that is no PNG or JPEG, no entry left) answers every waiting caller with the failure, and the next request
// tries again. With no base address nothing is downloaded and the list is empty.
//
// The download runs on a serial queue of its own ("SerialQueue"); completions run there too, or at once on
// the caller's thread once the list is held, never on the main thread by themselves.
class MoreAppListManager {
public:
    struct Settings {
        QUrl baseAddress;            // the maker's web site; empty: no download
        std::string runningBundleID; // this application's own entry is never listed
        double timeoutSeconds{60};   // per request, on the main run loop's clock
        std::int64_t listSizeCap{1 << 20};
        std::int64_t iconSizeCap{2 << 20};
        std::int64_t albumSizeCap{8 << 20};
        bool allowPlainHttpOnLoopback{false}; // local test servers only
    };

    explicit MoreAppListManager(Settings settings);
    // Aborts a running download; waiting callers are not answered. Never destroy the manager inside one
    // of its own completions.
    ~MoreAppListManager();
    MoreAppListManager(const MoreAppListManager&) = delete;
    MoreAppListManager& operator=(const MoreAppListManager&) = delete;

    // Created on first use with the settings of setSharedSettings() (by default: no base address).
    static std::shared_ptr<MoreAppListManager> sharedInstance();
    static void setSharedInstance(std::shared_ptr<MoreAppListManager> manager);
    static void setSharedSettings(Settings settings);

    using AppFilter = std::function<bool(const std::string& bundleID)>;
    AppFilter appFilterOut() const;
    // Applies from the next download on.
    void setAppFilterOut(AppFilter filter);

    using Completion = std::function<void(const AppsInfoListReply&)>;
    // Safe to call from any thread.
    void loadAppInfoList(Completion completion);
    void loadAppInfoList_oc();

    // Fetches an entry's album picture (a PNG or JPEG in the album folder) and completes with it, or with
    // nullopt when there is no address, the name is unsafe or the download fails. The completion runs on
    // the manager's queue (at once on the caller's thread without an address). Safe to call from any thread.
    using PictureCompletion = std::function<void(std::optional<QImage>)>;
    void loadAppAlbumPicture(const std::string& fileName, PictureCompletion completion);

    // Where the list's files live; nullopt when the base address is empty or unusable.
    const std::optional<AppInfoListAddress>& address() const { return m_address; }

private:
    class Download;

    mutable std::mutex m_filterMutex;
    AppFilter m_filter;
    std::optional<AppInfoListAddress> m_address;
    std::shared_ptr<Download> m_download;
};
