/*
 * Keeps the process's review prompt in one shared slot, filled at first use with a fallback that
 * writes a log line. shared() returns a plain reference without ownership, so do not hold on to it
 * across setShared(), which can release the old object.
 */
#include "platform/services/StoreReviewController.h"

#include "platform/foundation/Log.h"

namespace services {
namespace {

class LoggingStoreReviewController final : public StoreReviewController {
public:
    void requestReview() override {
        foundation::logLine("StoreReviewController:: review requested, no prompt installed");
    }
};

std::shared_ptr<StoreReviewController>& installed() {
    static std::shared_ptr<StoreReviewController> controller =
        std::make_shared<LoggingStoreReviewController>();
    return controller;
}

} // namespace

StoreReviewController& StoreReviewController::shared() {
    return *installed();
}

void StoreReviewController::setShared(std::shared_ptr<StoreReviewController> controller) {
    installed() = controller ? std::move(controller) : std::make_shared<LoggingStoreReviewController>();
}

} // namespace services
