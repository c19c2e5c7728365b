#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

// What the exact distance tables share: one entry per coordinate pair, two bits each holding the distance
// to the goal modulo 3. One move changes a distance by at most one, so whoever knows the distance of a cube
// reads each neighbour's exactly from its entry; the distance of a cube met cold is walked down to the goal.
//
// Table derives from DepthTable<Table, Coords, Moves> and gives kWords, kMaxDepth, after(coords, move),
// index(coords), isGoal(coords), and the Space its breadth-first fill walks (see DepthFill.h).
namespace cubie {

template <typename Table, typename Coords, int Moves> class DepthTable {
public:
    // The neighbours of a cube and their distances modulo 3. The tables are far larger than the caches,
    // so the reads of all neighbours are set going before any is waited for.
    struct Neighbours {
        std::array<Coords, Moves> coords;
        std::array<int, Moves> depthMod3;
    };

    // The whole table by breadth-first search over up to `threads` threads; none when stopped first.
    static std::unique_ptr<Table> build(int threads, std::stop_token stop = {});
    // A table from entries read back; none unless they are as many as the table holds and start at the
    // goal.
    static std::unique_ptr<Table> fromWords(std::vector<uint32_t> words) {
        if (static_cast<int64_t>(words.size()) != Table::kWords) {
            return nullptr;
        }
        std::unique_ptr<Table> table(new Table());
        table->words_ = std::move(words);
        if (table->entry(0) != 0) {
            return nullptr;
        }
        return table;
    }

    // The distance of a cube, walked down to the goal: for a cube met cold, such as a start state. Searches
    // then step with neighbours() and childDepth().
    int depth(Coords c) const {
        int d = 0;
        Neighbours next;
        while (!Table::isGoal(c)) {
            const int down = (depthMod3(c) + 2) % 3;
            neighbours(c, next);
            int m = 0;
            while (m < Moves && next.depthMod3[m] != down) {
                ++m;
            }
            if (m == Moves || ++d > Table::kMaxDepth) {
                throw std::logic_error("distance table: a cube with no way down to the goal");
            }
            c = next.coords[m];
        }
        return d;
    }
    void neighbours(Coords c, Neighbours& out) const {
        std::array<int64_t, Moves> entries{};
        for (int m = 0; m < Moves; ++m) {
            out.coords[m] = table().after(c, m);
            entries[m] = table().index(out.coords[m]);
            __builtin_prefetch(&words_[entries[m] >> 4]);
        }
        for (int m = 0; m < Moves; ++m) {
            out.depthMod3[m] = entry(entries[m]);
        }
    }
    // The distance of a neighbour of a cube `parentDepth` moves from the goal, from the neighbour's
    // distance modulo 3.
    static int childDepth(int childDepthMod3, int parentDepth) {
        static constexpr int kStep[3]{0, 1, -1};
        return parentDepth + kStep[(childDepthMod3 - parentDepth % 3 + 3) % 3];
    }
    int depthMod3(Coords c) const { return entry(table().index(c)); }

    // The packed entries, sixteen per word, entry i in bits 2 (i mod 16) and up of word i / 16.
    std::span<const uint32_t> words() const { return words_; }

protected:
    int entry(int64_t i) const { return static_cast<int>(words_[i >> 4] >> ((i & 15) << 1) & 3); }

    std::vector<uint32_t> words_;

private:
    const Table& table() const { return static_cast<const Table&>(*this); }
};

} // namespace cubie
