/*
 * Holds the process's analytics sink in a slot that starts with a sink that drops events and
 * returns to one on nullptr, so shared needs no null check.
 */
#include "platform/services/AnalyticsSink.h"

namespace services {
namespace {

class DroppingSink final : public AnalyticsSink {
public:
    void logEvent(const std::string&, const AnalyticsParameters&) override {}
};

std::shared_ptr<AnalyticsSink>& installed() {
    static std::shared_ptr<AnalyticsSink> sink = std::make_shared<DroppingSink>();
    return sink;
}

} // namespace

AnalyticsSink& AnalyticsSink::shared() {
    return *installed();
}

void AnalyticsSink::setShared(std::shared_ptr<AnalyticsSink> sink) {
    installed() = sink ? std::move(sink) : std::make_shared<DroppingSink>();
}

} // namespace services
