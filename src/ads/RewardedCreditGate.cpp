/*
 * Decides whether a press on a metered feature runs at once or first goes through a question and a
 * rewarded ad. request() settles the cases "ads off" and "credit left" before it returns. The
 * remaining case is a chain of callbacks, from the question to watchAdForCredit() to
 * changeCredit(), and each step locks the weak host again because the screen can go between two
 * steps. The stored credit is read afresh wherever it is needed instead of being carried along the
 * chain.
 */
#include "ads/RewardedCreditGate.h"

#include "ads/GAD_Network_Ads.h"
#include "ads/StrictNumbers.h"
#include "ads/UserAssets.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

#include <string>

namespace {

// With the text "+%d" a reward of 3 gives "+3". Replacing the mark by hand keeps a translated text
// from being used as a printf format, and a translation without "%d" is shown as it stands.
std::string promptText(std::int64_t reward) {
    std::string text = foundation::localized("+%d");
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(reward));
    return text;
}

// Stores before telling the host, so a host that reads the credit back sees the new value. The
// store is written even when the screen has gone.
void changeCredit(MeteredFeature feature, const std::weak_ptr<RewardedCreditHost>& host,
                  std::int64_t credit) {
    UserAssets::shared()->setCredit(feature, credit);
    if (const auto screen = host.lock())
        screen->creditDidChange(feature, credit);
}

RewardedCreditGate::SpendCredit spenderFor(MeteredFeature feature, std::weak_ptr<RewardedCreditHost> host) {
    // Shared, because copies of the std::function each copy their captures: a plain bool would let
    // every copy spend once.
    auto spent = std::make_shared<bool>(false);
    return [feature, host = std::move(host), spent] {
        if (*spent)
            return;
        *spent = true;
        // Read when spending, not when the spender was made. If two spenders are handed out at
        // credit 1, the first stores 0 and the second finds 0 and only logs.
        const std::int64_t credit = UserAssets::shared()->credit(feature);
        if (credit < 1) {
            foundation::logLine("RewardedCreditGate:: no credit left to take, credit=" +
                                std::to_string(credit));
            return;
        }
        changeCredit(feature, host, credit - 1);
    };
}

void report(const RewardedCreditGate::Finished& finished, CreditGateOutcome outcome) {
    if (finished)
        finished(outcome);
}

void watchAdForCredit(MeteredFeature feature, const std::weak_ptr<RewardedCreditHost>& host,
                      const RewardedCreditGate::Perform& perform,
                      const RewardedCreditGate::Finished& finished) {
    const auto screen = host.lock();
    if (!screen)
        return;
    const MeteredFeatureInfo& info = meteredFeatureInfo(feature);
    screen->presentRewardedAd(info.rewardedAdUnit(), [feature, host, perform, finished](bool rewarded) {
        const auto screen = host.lock();
        if (!rewarded) {
            if (screen) {
                screen->alertUserAwardedAdNotLoaded();
                report(finished, CreditGateOutcome::AdNotShown);
            }
            return;
        }
        // The player has watched the ad: the credit is theirs even when the screen has gone meanwhile.
        const MeteredFeatureInfo& info = meteredFeatureInfo(feature);
        // The credit is read again here because it may have changed while the ad ran: 0 plus a
        // reward of 3 stores 3.
        changeCredit(feature, host, saturatingAdd(UserAssets::shared()->credit(feature), info.rewardPerAd));
        if (!screen)
            return;
        // The reward is stored before this, so the spender finds it: with a reward of 1 the credit
        // goes from 0 to 1, and back to 0 if the feature spends.
        if (info.performsAfterReward)
            perform(spenderFor(feature, host));
        report(finished, CreditGateOutcome::Rewarded);
    });
}

} // namespace

void RewardedCreditGate::request(MeteredFeature feature, const std::weak_ptr<RewardedCreditHost>& host,
                                 Perform perform, Finished finished) {
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        // An empty spender lets the feature call it without asking whether ads are on.
        perform([] {});
        report(finished, CreditGateOutcome::Performed);
        return;
    }
    if (UserAssets::shared()->credit(feature) >= 1) {
        perform(spenderFor(feature, host));
        report(finished, CreditGateOutcome::Performed);
        return;
    }
    const auto screen = host.lock();
    if (!screen)
        return;
    const MeteredFeatureInfo& info = meteredFeatureInfo(feature);
    screen->askWatchingRewardedAd(
        info.promptIconImage, promptText(info.rewardPerAd),
        [feature, host, perform = std::move(perform), finished = std::move(finished)](bool confirmed) {
            if (!confirmed) {
                if (host.lock())
                    report(finished, CreditGateOutcome::Declined);
                return;
            }
            watchAdForCredit(feature, host, perform, finished);
        });
}
