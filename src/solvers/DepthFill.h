#pragma once

// The breadth-first fill of a table of exact distances kept modulo 3, two bits an entry, shared by the
// exact phase-1 and phase-2 tables. Included only by their builds, which instantiate DepthTable::build.

#include "solvers/DepthTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace cubie::depthfill {

inline constexpr int kEmpty = 3;
inline constexpr int64_t kChunkWords = 4096;
inline constexpr uint32_t kLowBits = 0x55555555u;

// Bit 2k set for every entry k of the word that holds the value.
inline uint32_t entriesEqualTo(uint32_t word, int value) {
    const uint32_t x = word ^ (kLowBits * static_cast<uint32_t>(value));
    return ~(x | x >> 1) & kLowBits;
}

// Space names the table's entries and moves:
//   int64_t entries; int moves; int maxDepth;
//   template <typename F> void forEachNeighbour(int64_t i, F visit) const: visit(j) for the entry of
//       each move from entry i, stopping when visit returns true;
//   template <typename F> void forEachTwin(int64_t j, F visit) const: visit(k) for the other entries that
//       stand for the same cube seen through a symmetry.
// Fills words (entry i in bits 2 (i mod 16) and up of word i / 16) from entry 0 at distance 0, over up to
// `threads` threads. Stops early, leaving the words unfinished, when stop is requested.
template <typename Space>
void fill(std::vector<uint32_t>& words, const Space& space, int threads, std::stop_token stop) {
    const auto wordCount = static_cast<int64_t>(words.size());
    std::fill(words.begin(), words.end(), ~0u);
    words[0] &= ~static_cast<uint32_t>(kEmpty);
    int64_t filled = 1;
    int64_t layerSize = 1;
    for (int depth = 0; filled < space.entries; ++depth) {
        if (depth >= space.maxDepth) {
            throw std::logic_error("distance table: entries further than " + std::to_string(space.maxDepth));
        }
        // Visiting the last layer costs its size; looking from the entries not yet reached for a
        // neighbour in it costs a few reads each. Whichever is less does the layer.
        const bool backward = layerSize > (space.entries - filled) / 4;
        const int layer = depth % 3;
        const int next = (depth + 1) % 3;
        std::atomic<int64_t> nextChunk{0};
        std::atomic<int64_t> added{0};

        const auto entryAt = [&](int64_t i) {
            const uint32_t word = std::atomic_ref(words[i >> 4]).load(std::memory_order_relaxed);
            return static_cast<int>(word >> ((i & 15) << 1) & 3);
        };
        // The forward step sets entries wherever its neighbours lead, from any thread; all write the same
        // value, which only clears bits of an empty entry.
        const auto claim = [&](int64_t j) {
            if (entryAt(j) != kEmpty) {
                return false;
            }
            const int shift = static_cast<int>(j & 15) << 1;
            const uint32_t old =
                std::atomic_ref(words[j >> 4])
                    .fetch_and(~(static_cast<uint32_t>(kEmpty ^ next) << shift), std::memory_order_relaxed);
            return (old >> shift & 3) == kEmpty;
        };
        const auto forward = [&](int64_t w) {
            int64_t count = 0;
            const uint32_t word = std::atomic_ref(words[w]).load(std::memory_order_relaxed);
            for (uint32_t match = entriesEqualTo(word, layer); match != 0; match &= match - 1) {
                const int64_t i = w * 16 + std::countr_zero(match) / 2;
                space.forEachNeighbour(i, [&](int64_t j) {
                    if (claim(j)) {
                        ++count;
                        space.forEachTwin(j, [&](int64_t k) { count += claim(k) ? 1 : 0; });
                    }
                    return false;
                });
            }
            return count;
        };
        // Each word is rewritten only by the thread whose chunk holds it.
        const auto backwardStep = [&](int64_t w) {
            const uint32_t word = std::atomic_ref(words[w]).load(std::memory_order_relaxed);
            uint32_t result = word;
            int64_t count = 0;
            for (uint32_t empty = entriesEqualTo(word, kEmpty); empty != 0; empty &= empty - 1) {
                const int bit = std::countr_zero(empty);
                const int64_t i = w * 16 + bit / 2;
                if (i >= space.entries) {
                    break;
                }
                space.forEachNeighbour(i, [&](int64_t j) {
                    if (entryAt(j) != layer) {
                        return false;
                    }
                    result &= ~(static_cast<uint32_t>(kEmpty ^ next) << bit);
                    ++count;
                    return true;
                });
            }
            if (result != word) {
                std::atomic_ref(words[w]).store(result, std::memory_order_relaxed);
            }
            return count;
        };
        const auto work = [&] {
            int64_t count = 0;
            for (int64_t from = 0;
                 !stop.stop_requested() && (from = nextChunk.fetch_add(kChunkWords)) < wordCount;) {
                for (int64_t w = from; w < std::min(from + kChunkWords, wordCount); ++w) {
                    count += backward ? backwardStep(w) : forward(w);
                }
            }
            added += count;
        };
        {
            std::vector<std::jthread> helpers;
            for (int t = 1; t < threads; ++t) {
                helpers.emplace_back(work);
            }
            work();
        }
        if (stop.stop_requested()) {
            return;
        }
        if (added == 0) {
            throw std::logic_error("distance table: " + std::to_string(space.entries - filled) +
                                   " entries cannot reach the goal");
        }
        layerSize = added;
        filled += added;
    }
}

} // namespace cubie::depthfill

namespace cubie {

template <typename Table, typename Coords, int Moves>
std::unique_ptr<Table> DepthTable<Table, Coords, Moves>::build(int threads, std::stop_token stop) {
    std::unique_ptr<Table> table(new Table());
    table->words_.resize(Table::kWords);
    depthfill::fill(table->words_, typename Table::Space{*table}, threads, stop);
    if (stop.stop_requested()) {
        return nullptr;
    }
    return table;
}

} // namespace cubie
