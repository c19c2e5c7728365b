#pragma once

#include "platform/services/AdClient.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace services {

class BannerAdView;

// What a banner tells the screen that shows it. Held weakly.
class BannerAdViewDelegate {
public:
    virtual ~BannerAdViewDelegate() = default;
    virtual void bannerViewDidReceiveAd(BannerAdView& bannerView) = 0;
    virtual void bannerViewDidFailToReceiveAd(BannerAdView&, const std::string&) {}
};

// The ad network's banner: a 320 x 50 strip that asks the installed ad client for an ad of its unit on
// each request and paints what arrives. Until then it draws nothing.
class BannerAdView : public ui::View {
public:
    static constexpr double width = 320.0;
    static constexpr double height = 50.0;

    const std::string& adUnitID() const { return m_adUnitID; }
    void setAdUnitID(std::string adUnitID) { m_adUnitID = std::move(adUnitID); }
    void setDelegate(std::weak_ptr<BannerAdViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Asks for an ad; an answer to an earlier request that is still out is dropped.
    void loadRequest();
    bool hasAd() const { return m_ad != nullptr; }

    QSizeF intrinsicContentSize() const override { return {width, height}; }
    QSizeF sizeThatFits(const QSizeF&) const override { return {width, height}; }

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    std::string m_adUnitID;
    std::weak_ptr<BannerAdViewDelegate> m_delegate;
    std::shared_ptr<BannerAd> m_ad;
    std::uint64_t m_request{0};
};

} // namespace services
