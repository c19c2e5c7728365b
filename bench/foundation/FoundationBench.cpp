#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/ManualRunLoop.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A settings slider writes on every step: each step rewrites the whole file atomically.
void DefaultsStoreWriteOnEveryChange(benchmark::State& state) {
    QTemporaryDir folder;
    foundation::DefaultsStore store(std::filesystem::path(folder.path().toStdString()) / "defaults.json");
    for (int key = 0; key < state.range(0); ++key) {
        store.setString("key." + std::to_string(key), "a value of ordinary length");
    }
    double zoom = 0.0;
    for (auto _ : state) {
        store.setDouble("settings.cubeZoom", zoom += 0.001);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DefaultsStoreWriteOnEveryChange)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// One simulated minute of a stopwatch's 0.1 s tick with a frame observer at 120 Hz.
void ManualClockMinuteWithTimerAndFrames(benchmark::State& state) {
    for (auto _ : state) {
        foundation::ManualRunLoop loop;
        int ticks = 0;
        loop.repeat(0.1, [&] { ++ticks; });
        foundation::TimerHandle frames = loop.onFrame([&](double) { ++ticks; });
        loop.advance(60.0);
        frames.cancel();
        benchmark::DoNotOptimize(ticks);
    }
}
BENCHMARK(ManualClockMinuteWithTimerAndFrames)->Unit(benchmark::kMicrosecond);

} // namespace
