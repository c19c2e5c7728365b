/*
 * Turns raw 64-bit engine output into evenly spread integers below a bound.
 */
#include "recognition/ClusterRandom.h"

#include <limits>
#include <stdexcept>

namespace recognition {

ClusterRandom::ClusterRandom(std::optional<std::uint64_t> seed)
    : m_engine(seed ? *seed : (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()) {}

std::uint32_t ClusterRandom::uniform(std::uint32_t bound) {
    if (bound == 0)
        throw std::invalid_argument("ClusterRandom: bound must be at least 1");
    const std::uint64_t range = std::numeric_limits<std::uint64_t>::max();
    // Values from limit up are redrawn to avoid favouring small remainders: were range 15 and
    // bound 4, limit would be 12.
    const std::uint64_t limit = range - range % bound;
    std::uint64_t v;
    do {
        v = m_engine();
    } while (v >= limit);
    return std::uint32_t(v % bound);
}

} // namespace recognition
