#pragma once

#include <functional>
#include <string>
#include <string_view>

// Free-text debug lines ("ZZButton:: setTitle()!"), no levels. They go to stderr unless a sink is set.
namespace foundation {

void logLine(std::string_view line);

// Installs a sink for the lines (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace foundation
