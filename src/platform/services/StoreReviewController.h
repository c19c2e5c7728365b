#pragma once

#include <memory>

// The store's review prompt. Whether a prompt really shows is the implementation's decision; the review rule
// only asks.
namespace services {

class StoreReviewController {
public:
    virtual ~StoreReviewController() = default;
    virtual void requestReview() = 0;

    // The process's prompt; until one is installed, requests are only logged.
    static StoreReviewController& shared();
    static void setShared(std::shared_ptr<StoreReviewController> controller); // nullptr restores the logger
};

} // namespace services
