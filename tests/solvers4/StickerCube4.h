#pragma once

#include <array>
#include <string>
#include <string_view>

// A 4x4 turned sticker by sticker: every facelet has a point in space, and a turn rotates the points of
// its layers a quarter about the face's axis. It shares no table with the solver's piece model.
namespace test4 {

struct Point {
    int x, y, z;
    bool operator==(const Point&) const = default;
};

class StickerCube4 {
public:
    static constexpr int kN = 4;

    StickerCube4() {
        for (int i = 0; i < 96; ++i)
            colour[i] = i / 16;
    }
    explicit StickerCube4(std::string_view letters) {
        for (int i = 0; i < 96; ++i)
            colour[i] = static_cast<int>(std::string_view("URFDLB").find(letters[i]));
    }

    // Facelet centre, coordinates in {-3,-1,1,3} on the face plane at +-4.
    static Point point(int facelet) {
        const int face = facelet / 16, r = facelet % 16 / 4, c = facelet % 4;
        const int a = 2 * r - 3, b = 2 * c - 3;
        switch (face) {
        case 0: return {b, 4, a};   // U: row 0 at the back
        case 1: return {4, -a, -b}; // R: column 0 at the front
        case 2: return {b, -a, 4};  // F
        case 3: return {b, -4, -a}; // D: row 0 at the front
        case 4: return {-4, -a, b}; // L: column 0 at the back
        default: return {-b, -a, -4}; // B: column 0 at the right
        }
    }

    static int facelet(const Point& p) {
        for (int i = 0; i < 96; ++i)
            if (point(i) == p)
                return i;
        return -1;
    }

    // Face 0-5 (U R F D L B), depth 1 (outer layer) or 2 (outer and inner), quarter turns clockwise.
    void turn(int face, int depth, int quarters) {
        static constexpr Point kNormal[6]{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}};
        const Point n = kNormal[face];
        const int threshold = depth == 1 ? 3 : 1;
        for (int q = 0; q < quarters; ++q) {
            std::array<int, 96> next = colour;
            for (int i = 0; i < 96; ++i) {
                const Point p = point(i);
                if (p.x * n.x + p.y * n.y + p.z * n.z < threshold)
                    continue;
                // Clockwise seen from outside: -90 degrees about n, v' = n (n.v) - n x v.
                const int dot = n.x * p.x + n.y * p.y + n.z * p.z;
                const Point cross{n.y * p.z - n.z * p.y, n.z * p.x - n.x * p.z, n.x * p.y - n.y * p.x};
                next[facelet({n.x * dot - cross.x, n.y * dot - cross.y, n.z * dot - cross.z})] = colour[i];
            }
            colour = next;
        }
    }

    // Move 0-35: 3 * axis + power, axes U R F D L B Uw Rw Fw Dw Lw Bw.
    void move(int m) { turn(m / 3 % 6, m / 18 + 1, m % 3 + 1); }

    // Applies a text of moves such as "R Uw2 F' ".
    bool apply(std::string_view moves) {
        static constexpr std::string_view kFaces = "URFDLB";
        std::size_t i = 0;
        while (i < moves.size()) {
            if (moves[i] == ' ') {
                ++i;
                continue;
            }
            const auto face = kFaces.find(moves[i++]);
            if (face == std::string_view::npos)
                return false;
            int depth = 1, quarters = 1;
            if (i < moves.size() && moves[i] == 'w')
                depth = 2, ++i;
            if (i < moves.size() && moves[i] == '2')
                quarters = 2, ++i;
            else if (i < moves.size() && moves[i] == '\'')
                quarters = 3, ++i;
            turn(static_cast<int>(face), depth, quarters);
        }
        return true;
    }

    std::string letters() const {
        std::string s(96, ' ');
        for (int i = 0; i < 96; ++i)
            s[i] = "URFDLB"[colour[i]];
        return s;
    }

    // Every face one colour (in any orientation of the whole cube).
    bool solved() const {
        for (int i = 0; i < 96; ++i)
            if (colour[i] != colour[i / 16 * 16])
                return false;
        return true;
    }

    std::array<int, 96> colour{};
};

} // namespace test4
