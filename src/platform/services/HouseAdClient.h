#pragma once

#include "platform/services/AdClient.h"
#include "platform/services/HouseAdSettings.h"

#include <cstddef>

namespace services {

// The desktop's ad network: there is none on a Linux desktop, so the game serves its own house ads. Loads
// answer after the settings' latency with an ad, no ad, or an error; a full-screen ad is a card of our own
// over the whole window (HouseAdCard), a banner a painted strip. Ads tell their stories in turn.
class HouseAdClient final : public AdClient {
public:
    explicit HouseAdClient(HouseAdSettings settings = {}) : m_settings(settings) {}

    void setTestDeviceIdentifiers(std::vector<std::string> identifiers) override;
    void start(std::function<void()> completion) override;
    void loadAd(FullScreenAdKind kind, const std::string& adUnit,
                std::function<void(AdLoadAnswer)> answer) override;
    void loadBannerAd(const std::string& adUnit, std::function<void(BannerLoadAnswer)> answer) override;

    const HouseAdSettings& settings() const { return m_settings; }

private:
    // Runs `answer` after the latency with the outcome's error text, or nullopt when the ad fills.
    void answerLater(std::function<void(std::optional<std::string> error)> answer);

    HouseAdSettings m_settings;
    std::size_t m_nextStory{0};
};

} // namespace services
