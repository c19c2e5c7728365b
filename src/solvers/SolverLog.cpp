#include "solvers/SolverLog.h"

#include <mutex>

namespace {

// Never destroyed: a background table build may still log while the process ends.
std::mutex& sinkLock() {
    static auto* const lock = new std::mutex;
    return *lock;
}

std::function<void(std::string_view)>& sink() {
    static auto* const current = new std::function<void(std::string_view)>;
    return *current;
}

} // namespace

void solverLog(std::string_view line) {
    const std::lock_guard guard(sinkLock());
    if (sink()) {
        sink()(line);
    }
}

void setSolverLogSink(std::function<void(std::string_view)> newSink) {
    const std::lock_guard guard(sinkLock());
    sink() = std::move(newSink);
}
