/*
 * Passes diagnostic lines to one replaceable sink shared by the whole process, with a mutex around
 * both writing and swapping.
 */
#include "recognition/ScanLog.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace recognition {
namespace {

void writeToStdout(std::string_view line) {
    std::cout << line << '\n';
}

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

ScanLogSink& currentSink() {
    static ScanLogSink sink = writeToStdout;
    return sink;
}

} // namespace

void scanLog(std::string_view line) {
    std::scoped_lock lock(sinkMutex());
    // The sink runs under the lock, so it must not call scanLog() or setScanLogSink() itself: the
    // mutex is not recursive.
    if (auto& sink = currentSink())
        sink(line);
}

ScanLogSink setScanLogSink(ScanLogSink sink) {
    std::scoped_lock lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

void resetScanLogSink() {
    setScanLogSink(writeToStdout);
}

} // namespace recognition
