#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

// Usage events ("AppUsage_…") with their parameters. Nothing here is sent anywhere: the desktop build keeps
// the events as JSON lines in a file of its data folder.
namespace services {

using AnalyticsValue = std::variant<std::int64_t, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;

    // The process's sink; until one is installed, events are dropped.
    static AnalyticsSink& shared();
    static void setShared(std::shared_ptr<AnalyticsSink> sink); // nullptr restores the dropping sink
};

} // namespace services
