#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Optimal quarter-turn solver for the 2x2 cube. The down-left-back corner is the reference and never
// moves, so only F, R and U turns are needed; a breadth-first search runs from the scrambled and from the
// solved state at once, one node per side per step, until the two meet. The quarter-turn graph is
// bipartite and both searches grow alike, so the first meeting gives a shortest solution.
//
// No state is kept between calls; calls on different threads are independent.
class CubeSolver_BiDi_BFS {
public:
    enum class Move : uint8_t { F = 0, R = 1, U = 2, Fp = 3, Rp = 4, Up = 5, None = 15 };
    static constexpr int kSearchMoves = 6;

    // 24 stickers, faces in the order U F D B L R, four per face row by row as seen from outside; the B
    // face is stored turned by a half turn. Values are colour numbers.
    struct CubeState {
        std::array<uint8_t, 24> colors{};

        CubeState applying(Move move) const;
        bool isSolved() const;
        uint64_t key() const;
        std::string text() const;
        bool operator==(const CubeState&) const = default;
    };

    // Milliseconds on a clock that never goes backwards.
    using Clock = std::function<int64_t()>;

    CubeSolver_BiDi_BFS();
    explicit CubeSolver_BiDi_BFS(Clock clock);

    // The moves' names joined by single blanks ("" for a solved cube), or none for a bad colour string,
    // an impossible cube or no meeting within timeMax milliseconds. Blanks in the input are ignored. With
    // orderingURFDLB the faces come in U R F D L B order (the facelet string of the cube), else in the
    // state's own layout.
    std::optional<std::string> solveWithColorString(std::string_view colorString, bool orderingURFDLB,
                                                    int64_t timeMax);
    std::optional<std::string> solve(std::string_view colorString, bool orderingURFDLB, int64_t timeMax);

    static const char* moveName(Move move);

private:
    std::optional<std::vector<Move>> solve_(const CubeState& startState, int64_t timeMax);
    std::optional<std::vector<Move>> bidirectionalSearch_(const CubeState& startState, int64_t timeMax);

    Clock clock_;
};
