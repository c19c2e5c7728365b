#include "model/JsonValue.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// One object of many keys, the worst case for the check that no key repeats.
void JsonObjectOfManyKeys(benchmark::State& state) {
    std::string document = "{";
    for (int key = 0; key < state.range(0); ++key) {
        document += (key ? ",\"" : "\"") + std::to_string(key) + "\":" + std::to_string(key);
    }
    document += "}";
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonValue::parse(document));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonObjectOfManyKeys)
    ->RangeMultiplier(4)
    ->Range(625, 40000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
