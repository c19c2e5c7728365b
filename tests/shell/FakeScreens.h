/*
 * Fake screens that write down what navigation code sets on them and let a test play the user's
 * part. The recognizer keeps the last values, the solution screen keeps the order of its setter
 * calls, and the scanning screen adds a scripted rewarded ad. A test sets agrees and adLoads
 * beforehand, then uses rewardEarned and closeAd() to finish the ad.
 */
#pragma once

#include "ads/RewardedCreditHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "play/NavigationTargets.h"

#include <functional>
#include <string>
#include <vector>

// Stand-ins for the screens other parts of the game build, registered in the screen factory for the life
// of a test.

class FakeRecognizer : public ui::Screen, public CubeRecognizerSetup {
public:
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) override {
        navigation = std::move(delegate);
    }
    void setNumLayers(int n) override { numLayers = n; }

    std::weak_ptr<MainMenuNavigationDelegate> navigation;
    int numLayers{0};

protected:
    void viewDidLoad() override { view().setName("recognizer"); }
};

// Also the credit gate's host: it answers the watch-an-ad question and presents a full-screen "ad" screen
// over itself, whose reward and closing the test plays.
class FakeScanningScreen : public FakeRecognizer, public RewardedCreditHost {
public:
    // Answers before returning, with whatever agrees holds at that moment.
    void askWatchingRewardedAd(const std::string&, const std::string& promptText,
                               std::function<void(bool)> completion) override {
        asked.push_back(promptText);
        completion(agrees);
    }
    // A failed load answers false at once and presents nothing. Otherwise the completion is kept
    // in rewardEarned and stays uncalled until the test calls it.
    void presentRewardedAd(const std::string& adUnit, std::function<void(bool)> completion) override {
        adUnits.push_back(adUnit);
        if (!adLoads) {
            completion(false);
            return;
        }
        ad = std::make_shared<ui::Screen>();
        present(ad, false);
        rewardEarned = std::move(completion);
    }
    void alertUserAwardedAdNotLoaded() override { ++ownAlerts; }
    // Closes the ad without touching rewardEarned, so a test can play the reward before the
    // closing, after it, or not at all.
    void closeAd() { dismiss(false); }

    bool agrees{true};
    bool adLoads{true};
    std::vector<std::string> asked;
    std::vector<std::string> adUnits;
    std::shared_ptr<ui::Screen> ad;
    std::function<void(bool)> rewardEarned;
    int ownAlerts{0};
};

class FakeSolution : public ui::Screen, public ShowCubeSolutionSetup {
public:
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate>) override {
        setters.push_back("delegate");
    }
    void setNumLayers(int n) override { setters.push_back("numLayers " + std::to_string(n)); }
    void setRecognizedCubeFaces(std::shared_ptr<const MainMenuNavigationDelegate::RecognizedFaces>) override {
        setters.push_back("faces");
    }
    void setGridCentroidsColors(std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>>) override {
        setters.push_back("colors");
    }
    void setSolutionString(std::string solution) override { setters.push_back("solution " + solution); }

    // One entry per setter call, in call order. Only the layer count and the solution carry their
    // value; the others record just that they were called.
    std::vector<std::string> setters;

protected:
    void viewDidLoad() override { view().setName("solution"); }
};
