#pragma once

#include "ads/MeteredFeature.h"
#include "ads/RewardedCreditHost.h"

#include <functional>
#include <memory>

// How a press on a metered feature ends.
enum class CreditGateOutcome {
    Performed,  // ads are off, or a credit was there: the feature ran
    Declined,   // no credit and the player did not want an ad
    Rewarded,   // no credit, the ad paid; the feature ran only if it performs after a reward
    AdNotShown, // no credit and the ad could not be shown; the not-loaded alert is up
};

// The one credit rule of the metered features. With ads off the feature runs and the credit is neither read
// nor changed. With a credit the feature runs and takes one credit when it succeeds, through the spender it
// is handed. Without one the player is offered a rewarded ad, which adds the feature's reward per ad.
// The host is held weakly: answers that arrive after the screen has gone do nothing. Main thread only.
class RewardedCreditGate {
public:
    // Takes one credit; later calls of the same spender take nothing, and a credit below 1 is left alone.
    using SpendCredit = std::function<void()>;
    using Perform = std::function<void(SpendCredit spend)>;
    using Finished = std::function<void(CreditGateOutcome)>;

    static void request(MeteredFeature feature, const std::weak_ptr<RewardedCreditHost>& host,
                        Perform perform, Finished finished = {});
};
