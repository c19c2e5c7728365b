/*
 * Plays five cases of one decision: whether a player who asks for a cube's solution gets to see
 * it, given the ads setting, the credit kept and the answer to the offer of an ad. A fake scanning
 * screen is the root and a fake solution screen comes from the factory, while the real menu
 * decides between them. The fakes record what they were asked, and the credit is read back from
 * the settings store.
 */
#include "FakeScreens.h"
#include "ShellFixture.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFactory.h"
#include "shell/MainMenuViewController.h"

namespace {

// The fields up to adLoads set the scene; those after it are the expected outcome.
struct GateCase {
    const char* name;
    bool ads;
    std::int64_t credit;
    bool agrees;
    bool adLoads;
    // Where the player ends up, and with what credit.
    bool opensSolution;
    std::int64_t creditAfter;
    // Expected only with ads on and a credit of 0.
    bool askedToWatch;
    bool notLoadedAlert;
};

class SolutionCreditGate : public ShellFixture, public ::testing::WithParamInterface<GateCase> {
protected:
    SolutionCreditGate() {
        // Keeps the screen the menu asks for, so the test can inspect it. The factory holds
        // `this`, which is why the destructor takes the registration away.
        ui::ScreenFactory::shared().registerScreen("ShowCubeSolution", [this] {
            solution = std::make_shared<FakeSolution>();
            return solution;
        });
        harness.window().setRootScreen(scanning);
    }
    ~SolutionCreditGate() override { ui::ScreenFactory::shared().registerScreen("ShowCubeSolution", {}); }

    std::int64_t credit() {
        // -1 stands for a missing key, which keeps it apart from a stored 0.
        return defaults.store().integerForKey("KEY_USER_ASSETS_SHOW_CAMERA_CUBE_SOLUTION").value_or(-1);
    }

    std::shared_ptr<FakeScanningScreen> scanning = std::make_shared<FakeScanningScreen>();
    std::shared_ptr<FakeSolution> solution;
};

TEST_P(SolutionCreditGate, OpensTheSolutionOrGoesBackAsTheCreditAndTheAdDecide) {
    const GateCase& c = GetParam();
    useAds(c.ads);
    defaults.store().setInteger("KEY_USER_ASSETS_SHOW_CAMERA_CUBE_SOLUTION", c.credit);
    scanning->agrees = c.agrees;
    scanning->adLoads = c.adLoads;

    menu()->doShowSolutionViewControllerWithNumLayers(3, {}, {}, "R U ", *scanning);
    EXPECT_EQ(entries("event AppUsage_CubeSolutionShown"),
              Journal{"event AppUsage_CubeSolutionShown numLayers=3"});
    // The solution screen is made and filled in every case, even where the player ends up at the
    // menu.
    ASSERT_NE(solution, nullptr);
    EXPECT_EQ(solution->setters,
              (std::vector<std::string>{"delegate", "numLayers 3", "faces", "colors", "solution R U "}));
    // Set only when an ad is really running, as in NoCreditWatched.
    if (scanning->rewardEarned) {
        // The reward comes while the ad is still up: the screen changes only once the ad has closed.
        std::exchange(scanning->rewardEarned, {})(true);
        EXPECT_EQ(harness.window().rootScreen(), scanning);
        // The reward raises the credit from 0 to 1, and opening the solution spends it, so that
        // case ends at 0 again.
        EXPECT_EQ(credit(), 1);
        scanning->closeAd();
    }
    harness.advance(0.6);

    const auto root = harness.window().rootScreen();
    EXPECT_EQ(root == solution, c.opensSolution);
    EXPECT_EQ(root == std::static_pointer_cast<ui::Screen>(menu()), !c.opensSolution) << "back to the menu";
    EXPECT_EQ(credit(), c.creditAfter);
    EXPECT_EQ(scanning->asked, c.askedToWatch ? std::vector<std::string>{"+1"} : std::vector<std::string>{});
    // An ad is requested only after the player agrees, so declining leaves the list empty.
    EXPECT_EQ(scanning->adUnits.size(), c.askedToWatch && c.agrees ? 1u : 0u);
    const auto alert = std::dynamic_pointer_cast<ui::Alert>(menu()->presentedScreen());
    EXPECT_EQ(alert != nullptr, c.notLoadedAlert) << "the alert shows on the screen the player went back to";
    if (alert) {
        EXPECT_EQ(alert->title(), "Could not load Ad");
        EXPECT_EQ(alert->message(), "Check your internet connection");
    }
    // The scanning screen is being left, so an alert of its own would go with it.
    EXPECT_EQ(scanning->ownAlerts, 0);
}

// Without ads the solution opens and the credit stays 0; with one credit it opens unasked and the
// credit falls from 1 to 0. The last argument names the cases, and such names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionCreditGate,
    ::testing::Values(GateCase{"AdsOff", false, 0, true, true, true, 0, false, false},
                      GateCase{"OneCredit", true, 1, true, true, true, 0, false, false},
                      GateCase{"NoCreditDeclined", true, 0, false, true, false, 0, true, false},
                      GateCase{"NoCreditWatched", true, 0, true, true, true, 0, true, false},
                      GateCase{"NoCreditAdNotLoaded", true, 0, true, false, false, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
