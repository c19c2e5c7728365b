#include "platform/foundation/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace foundation {

namespace {

using Sink = std::function<void(const std::string&)>;

std::mutex sinkMutex;
std::shared_ptr<const Sink> installedSink;

} // namespace

void logLine(std::string_view line) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = installedSink;
    }
    // The sink runs outside the lock, so a sink may itself log or replace the sink.
    if (sink) {
        (*sink)(std::string(line));
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(sinkMutex);
    installedSink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
}

} // namespace foundation
