/*
 * Diverts the scan log into a vector while an instance lives. The sink writes through a pointer to
 * that instance, so the destructor must reset it before the vector goes.
 */
#pragma once

#include "recognition/ScanLog.h"

#include <algorithm>
#include <string>
#include <vector>

// Collects the scan's log lines for the lifetime of the object.
class ScanLogCapture {
public:
    ScanLogCapture() {
        recognition::setScanLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~ScanLogCapture() { recognition::resetScanLogSink(); }

    bool contains(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::vector<std::string> lines;
};
