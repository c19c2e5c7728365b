/*
 * Checks how the gameplay banner area sizes and places its banner and when the banner becomes
 * visible. The tests make an area, give its container a frame and call layout() before reading the
 * banner's frame; requestAd() is a separate step whose load the test fills or fails by hand.
 */
#include "ads/GameplayBannerArea.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

namespace {

class BannerArea : public ::testing::Test, protected AdFixture {
protected:
    std::shared_ptr<GameplayBannerArea> placed() {
        auto area = GameplayBannerArea::make();
        // Uses the area's own height, so with ads off the container gets a height of 0.
        area->containerView().setFrame({0, 700, 390, area->height()});
        screen->view().addSubview(area->containerViewPtr());
        area->layout();
        return area;
    }
};

TEST_F(BannerArea, WithAdsOnTheAreaHoldsAHiddenBannerUntilAnAdArrives) {
    const auto area = placed();
    EXPECT_EQ(area->height(), 50);
    EXPECT_FALSE(area->containerView().isHidden());
    ASSERT_NE(area->bannerView(), nullptr);
    EXPECT_EQ(area->bannerView()->adUnitID(), GAD_Network_Ads::AD_BANNER_GAME_PLAY());
    // Centred in the container: (390 - 320) / 2 = 35 on the left.
    EXPECT_EQ(area->bannerView()->frame(), QRectF(35, 0, 320, 50));
    EXPECT_TRUE(area->bannerView()->isHidden());
    EXPECT_TRUE(client->bannerLoadLog().empty()) << "no request until asked";

    area->requestAd();
    client->failNextBannerLoad("offline");
    EXPECT_TRUE(area->bannerView()->isHidden()) << "a failed load leaves it hidden";
    area->requestAd();
    client->fillNextBannerLoad();
    EXPECT_FALSE(area->bannerView()->isHidden());
}

TEST_F(BannerArea, WithAdsOffTheAreaCollapsesAndNothingIsRequested) {
    enableAds(false);
    const auto area = placed();
    EXPECT_EQ(area->height(), 0);
    EXPECT_TRUE(area->containerView().isHidden());
    EXPECT_EQ(area->bannerView(), nullptr);
    area->requestAd();
    EXPECT_TRUE(client->bannerLoadLog().empty());
}

TEST_F(BannerArea, ANarrowAreaKeepsTheBannerInside) {
    const auto area = GameplayBannerArea::make();
    // Smaller than the 320 x 50 banner both ways, so the banner has to shrink to 300 x 40 instead
    // of starting at a negative offset.
    area->containerView().setFrame({0, 0, 300, 40});
    area->layout();
    EXPECT_EQ(area->bannerView()->frame(), QRectF(0, 0, 300, 40));
}

} // namespace
