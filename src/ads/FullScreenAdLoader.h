#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/services/AdClient.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Screen;
}

// What the three full-screen loaders share: one loader per ad unit keeps at most one loaded ad, never has
// two requests in flight, and after every presentation drops its ad and loads the next one. With ads off
// every load completes at once with success and nothing is requested. Main thread only.
class FullScreenAdLoader : public services::FullScreenAdEvents,
                           public std::enable_shared_from_this<FullScreenAdLoader> {
public:
    // true for success. A nil completion is simply not called.
    using Completion = std::function<void(bool)>;

    // The log lines of one kind's loads.
    struct LoadLog {
        std::string started;
        std::string loaded;
        std::function<std::string(const std::string& unit, const std::string& error)> failed;
        std::string answeredWithNothing;
    };

    // A request the ad client has not answered by then ends as a failed load, so that a silent network
    // never leaves the unit loading for good; its late answer is dropped.
    static constexpr double loadTimeout = 60.0;

    const std::string& adUnit() const { return m_adUnit; }
    bool hasLoadedAd() const { return m_ad != nullptr; }
    bool isLoading() const { return m_loading; }
    bool isOnScreen() const { return m_onScreen; }

    void adWillPresent() override;

protected:
    FullScreenAdLoader(services::FullScreenAdKind kind, std::string adUnit, LoadLog log);

    // Without effect (and without calling the completion) while a request is in flight or an ad is held.
    void load(Completion completion);
    // Why the held ad cannot be shown from `vc` now: this unit's ad is already on screen, or the screen is
    // gone, in no window, not (or no longer) on screen, or already showing another screen. An ad over a
    // screen that is leaving would be left over whatever replaces it. The ad stays.
    std::optional<std::string> presenterProblem(const std::shared_ptr<ui::Screen>& vc) const;
    // Presents the held ad from `vc`, which presenterProblem() has passed. When the ad
    // refuses, it is dropped and the next one loaded (an ad that cannot show would otherwise block the unit
    // for good), and the refusal is returned.
    std::optional<std::string> presentHeldAd(ui::Screen& vc, std::function<void()> rewardEarned);
    // The ad on screen has ended (dismissed or failed): it is dropped and the next one loaded.
    void presentationEnded();

    template <typename Loader> std::shared_ptr<Loader> self() {
        return std::static_pointer_cast<Loader>(shared_from_this());
    }

private:
    void answered(std::uint64_t request, const Completion& completion, services::AdLoadAnswer answer);
    void dropAdAndReload();

    const services::FullScreenAdKind m_kind;
    const std::string m_adUnit;
    const LoadLog m_log;
    std::shared_ptr<services::FullScreenAd> m_ad;
    bool m_loading{false};
    bool m_onScreen{false};
    std::uint64_t m_request{0};
    foundation::TimerHandle m_timeout;
};

// The process-wide loader of `adUnit` of one loader class, made on first use and kept for the process.
template <typename Loader> std::shared_ptr<Loader> sharedLoader(const std::string& adUnit) {
    static std::map<std::string, std::shared_ptr<Loader>> registry;
    std::shared_ptr<Loader>& loader = registry[adUnit];
    if (!loader)
        loader = std::make_shared<Loader>(typename Loader::Key{}, adUnit);
    return loader;
}

// Completes with `success` when there is a completion.
void completeAdOperation(const FullScreenAdLoader::Completion& completion, bool success);
