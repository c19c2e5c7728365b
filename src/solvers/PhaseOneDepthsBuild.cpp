#include "solvers/PhaseOneDepths.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>
#include <thread>

namespace cubie {

namespace {

// Forward steps visit the cubes of the last layer; once that layer is most of the table, looking from the
// cubes not yet reached for a neighbour in it is cheaper.
constexpr int kBackwardFrom = 9;
constexpr int64_t kChunkWords = 4096;
constexpr uint32_t kLowBits = 0x55555555u;

// Bit 2k set for every entry k of the word that holds the value.
uint32_t entriesEqualTo(uint32_t word, int value) {
    const uint32_t x = word ^ (kLowBits * static_cast<uint32_t>(value));
    return ~(x | x >> 1) & kLowBits;
}

} // namespace

void PhaseOneDepths::fill(int threads, std::stop_token stop) {
    words_.assign(kWords, ~0u);
    words_[0] &= ~static_cast<uint32_t>(kEmpty);
    int64_t filled = 1;
    for (int depth = 0; filled < kEntries; ++depth) {
        if (depth >= kMaxDepth) {
            throw std::logic_error("phase-one depths: cubes further than twelve moves");
        }
        const bool backward = depth >= kBackwardFrom;
        const int layer = depth % 3;
        const int next = (depth + 1) % 3;
        std::atomic<int64_t> nextChunk{0};
        std::atomic<int64_t> added{0};

        const auto entryAt = [&](int64_t i) {
            return static_cast<int>(
                std::atomic_ref(words_[i >> 4]).load(std::memory_order_relaxed) >> ((i & 15) << 1) & 3);
        };
        const auto neighbours = [&](int64_t i, auto&& visit) {
            const uint32_t fs = classToFlipSlice_[i / kTwists];
            const Coords c{static_cast<int>(fs & 2047), static_cast<int>(i % kTwists),
                           static_cast<int>(fs >> 11)};
            for (int m = 0; m < 18; ++m) {
                if (visit(index(after(c, m)))) {
                    return;
                }
            }
        };
        // Entries reached by the forward step are set by whichever thread gets there; all write the same
        // value, which only clears bits of an empty entry.
        const auto claim = [&](int64_t j) {
            if (entryAt(j) != kEmpty) {
                return 0;
            }
            const int shift = static_cast<int>(j & 15) << 1;
            const uint32_t old =
                std::atomic_ref(words_[j >> 4])
                    .fetch_and(~(static_cast<uint32_t>(kEmpty ^ next) << shift), std::memory_order_relaxed);
            return (old >> shift & 3) == kEmpty ? 1 : 0;
        };
        const auto forward = [&](int64_t w) {
            int64_t count = 0;
            for (uint32_t match =
                     entriesEqualTo(std::atomic_ref(words_[w]).load(std::memory_order_relaxed), layer);
                 match != 0; match &= match - 1) {
                const int64_t i = w * kEntriesPerWord + std::countr_zero(match) / 2;
                neighbours(i, [&](int64_t j) {
                    if (claim(j) == 0) {
                        return false;
                    }
                    ++count;
                    // The other entries of the class with this twist are the same cube seen through a
                    // symmetry that leaves the class representative as it is.
                    const int64_t cls = j / kTwists;
                    const int twist = static_cast<int>(j % kTwists);
                    for (uint32_t self = selfSymmetry_[cls] & ~1u; self != 0; self &= self - 1) {
                        count += claim(cls * kTwists + twistConj_[twist][std::countr_zero(self)]);
                    }
                    return false;
                });
            }
            return count;
        };
        // Each word is rewritten only by the thread that owns its chunk.
        const auto backwardStep = [&](int64_t w) {
            const uint32_t word = std::atomic_ref(words_[w]).load(std::memory_order_relaxed);
            uint32_t result = word;
            int64_t count = 0;
            for (uint32_t empty = entriesEqualTo(word, kEmpty); empty != 0; empty &= empty - 1) {
                const int bit = std::countr_zero(empty);
                const int64_t i = w * kEntriesPerWord + bit / 2;
                if (i >= kEntries) {
                    break;
                }
                neighbours(i, [&](int64_t j) {
                    if (entryAt(j) != layer) {
                        return false;
                    }
                    result &= ~(static_cast<uint32_t>(kEmpty ^ next) << bit);
                    ++count;
                    return true;
                });
            }
            if (result != word) {
                std::atomic_ref(words_[w]).store(result, std::memory_order_relaxed);
            }
            return count;
        };
        const auto work = [&] {
            int64_t count = 0;
            for (int64_t from;
                 !stop.stop_requested() && (from = nextChunk.fetch_add(kChunkWords)) < kWords;) {
                for (int64_t w = from; w < std::min(from + kChunkWords, kWords); ++w) {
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
            throw std::logic_error("phase-one depths: " + std::to_string(kEntries - filled) +
                                   " entries cannot reach the phase-two group");
        }
        filled += added;
    }
}

} // namespace cubie
