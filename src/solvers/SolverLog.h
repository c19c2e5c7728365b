#pragma once

#include <functional>
#include <string_view>

// Free-text debug lines of the solvers. The solvers know nothing of the application's log, so its owner
// installs a sink; without one the lines are dropped.
void solverLog(std::string_view line);

// Replaces the sink for every thread; an empty function drops the lines again.
void setSolverLogSink(std::function<void(std::string_view)> sink);
