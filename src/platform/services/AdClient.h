#pragma once

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace ui {
class Screen;
}

// The ad network as the ad layer sees it: start-up, loading a full-screen ad or a banner of a unit, and the
// loaded ad's presentation and events. Answers and events arrive on the main thread.
namespace services {

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

// What a presented ad tells its owner. The ad holds its owner weakly.
class FullScreenAdEvents {
public:
    virtual ~FullScreenAdEvents() = default;
    virtual void adDidFailToPresent(const std::string& error) = 0;
    virtual void adWillPresent() = 0;
    virtual void adDidDismiss() = 0;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual FullScreenAdKind kind() const = 0;
    virtual const std::string& adUnit() const = 0;
    virtual void setEvents(std::weak_ptr<FullScreenAdEvents> events) = 0;
    // Empty when `from` can present the ad now, otherwise why not.
    virtual std::optional<std::string> cannotPresentReason(const ui::Screen& from) const = 0;
    // Presents the ad over the whole window from `from`, which disappears under it until it is dismissed.
    // `rewardEarned` is called for a rewarded ad when the user has earned the reward, while the ad is still
    // on screen; other kinds never call it.
    virtual void present(ui::Screen& from, std::function<void()> rewardEarned) = 0;
};

// The answer to a load: an ad, an error, or (seldom) neither.
struct AdLoadAnswer {
    std::shared_ptr<FullScreenAd> ad;
    std::optional<std::string> error;
};

// A banner's content as the network delivers it; the banner view paints it into its bounds.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual const std::string& adUnit() const = 0;
    virtual void draw(QPainter& painter, const QRectF& bounds) const = 0;
};

struct BannerLoadAnswer {
    std::shared_ptr<BannerAd> ad;
    std::optional<std::string> error;
};

class AdClient {
public:
    virtual ~AdClient() = default;
    virtual void setTestDeviceIdentifiers(std::vector<std::string> identifiers) = 0;
    virtual void start(std::function<void()> completion) = 0;
    virtual void loadAd(FullScreenAdKind kind, const std::string& adUnit,
                        std::function<void(AdLoadAnswer)> answer) = 0;
    virtual void loadBannerAd(const std::string& adUnit, std::function<void(BannerLoadAnswer)> answer) = 0;

    // The process's client. Using it before one is installed is a programming error.
    static AdClient& shared();
    static void setShared(std::shared_ptr<AdClient> client);
};

} // namespace services
