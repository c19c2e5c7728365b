#pragma once

#include <functional>
#include <string_view>

namespace recognition {

// The scan's diagnostic lines go to standard output unless a sink is installed; tests install one to read
// the lines, benchmarks install an empty one so thousands of fits stay quiet.
using ScanLogSink = std::function<void(std::string_view)>;

void scanLog(std::string_view line);

// Installs a sink and returns the previous one; an empty sink drops every line.
ScanLogSink setScanLogSink(ScanLogSink sink);

// Restores the standard-output sink.
void resetScanLogSink();

} // namespace recognition
