#include "solvers/SolverLog.h"

#include <mutex>

namespace {

std::mutex& sinkLock() {
    static std::mutex lock;
    return lock;
}

std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> current;
    return current;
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
