#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

// A 4x4 cube as the reduction solver holds it: 24 wings, 24 centre pieces and 8 corners, plus the
// moves of a candidate solution. Facelets are 96 colour numbers, faces U R F D L B, 16 per face.
namespace four {

inline constexpr int kFacelets4 = 96;

// Wing in each of the 24 wing positions; wings k and k + 12 make one 3x3 edge.
struct EdgeCube {
    int8_t ep[24]{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

    void move(int m);
    int getParity() const;
    // True when positions 0-11 hold twelve different 3x3 edges, an even number of them second wings.
    bool checkEdge() const;
};

// Colour of each centre piece; positions in groups of four U D F B R L, each clockwise from top-left.
struct CenterCube {
    int8_t ct[24]{0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 2, 2, 5, 5, 5, 5, 1, 1, 1, 1, 4, 4, 4, 4};

    void move(int m) { moveCentres(ct, m); }
    // The centre cycles of move m on any array laid out like ct.
    static void moveCentres(int8_t* arr, int m);
};

struct CornerCube {
    int8_t cp[8]{0, 1, 2, 3, 4, 5, 6, 7};
    int8_t co[8]{};

    // A wide turn moves the corners like its face turn.
    void move(int m);
    int getParity() const;
    static void initMove();
};

class FullCube {
public:
    static constexpr int kMaxMoves = 80;

    FullCube() = default;
    explicit FullCube(const std::array<int, kFacelets4>& facelets);
    // A uniformly random reachable cube: on a 4x4 the centres, the wings and the corners are independent
    // apart from the corner twist.
    static FullCube initRandomCube(std::mt19937_64& random);

    std::array<int, kFacelets4> toFacelet() const;
    // 0, or -2 missing wings, -3 wrong centre counts, -4 missing corners, -5 twist.
    int verify() const;
    bool checkEdge() const { return edge.checkEdge(); }
    // The reduced cube as 54 letters "URFDLB"; nothing when a face's centres disagree.
    std::optional<std::string> to333Facelet() const;
    // The buffered moves in the original frame, each followed by one blank.
    std::string getMoveString() const;

    // Appends the move and applies it.
    void move(int m);

    int value = 0;
    bool add1 = false;
    int length1 = 0;
    int length2 = 0;
    int length3 = 0;
    int sym = 0;
    EdgeCube edge;
    CenterCube center;
    CornerCube corner;

private:
    std::array<int8_t, kMaxMoves> moveBuffer{};
    int moveLength = 0;
};

} // namespace four
