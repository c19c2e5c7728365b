#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace recognition {

// Uniform integers below a bound. The bounded draw is our own (rejection on a 64-bit engine) rather than
// std::uniform_int_distribution, whose output differs between standard libraries, so a seeded fit gives
// the same labels everywhere. Without a seed every instance starts from fresh entropy.
class ClusterRandom {
public:
    explicit ClusterRandom(std::optional<std::uint64_t> seed = std::nullopt);

    // A value in 0..bound-1; bound must be at least 1.
    std::uint32_t uniform(std::uint32_t bound);

private:
    std::mt19937_64 m_engine;
};

} // namespace recognition
