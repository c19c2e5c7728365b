/*
 * Converts between stickers and pieces, and applies numbered moves to wings, centres and corners
 * through fixed four-cycles and a corner table. The constructor marks unreadable wings and corners
 * with -1, and verify() must accept the cube before toFacelet() or to333Facelet() use those values
 * as indices. FullCube::move() logs each move as it applies it, and getMoveString() later rewrites
 * that log for a cube that is never turned as a whole.
 */
#include "solvers/four/FullCube.h"

#include "solvers/four/Center1.h"
#include "solvers/four/CubieCube.h"
#include "solvers/four/Moves.h"
#include "solvers/four/Util.h"

#include <algorithm>
#include <stdexcept>

namespace four {

namespace {

constexpr int kCentreFacelets[24]{5,  6,  10, 9,  53, 54, 58, 57, 37, 38, 42, 41,
                                  85, 86, 90, 89, 21, 22, 26, 25, 69, 70, 74, 73};
// A facelet divided by 16 is its face, hence its solved colour. Wings k and k + 12 show the same
// two colours in opposite order, so the ordered pair names one wing: 13 and 33 give U, F for wing
// 0, while 34 and 14 give F, U for wing 12.
constexpr int kWingFacelets[24][2]{{13, 33}, {4, 65},  {2, 81},  {11, 17}, {61, 94}, {52, 78},
                                   {50, 46}, {59, 30}, {75, 40}, {68, 87}, {27, 88}, {20, 39},
                                   {34, 14}, {66, 8},  {82, 1},  {18, 7},  {93, 62}, {77, 56},
                                   {45, 49}, {29, 55}, {36, 71}, {91, 72}, {84, 23}, {43, 24}};
constexpr int kCornerFacelets[8][3]{{15, 16, 35}, {12, 32, 67}, {0, 64, 83},  {3, 80, 19},
                                    {51, 47, 28}, {48, 79, 44}, {60, 95, 76}, {63, 31, 92}};
// 3x3 facelet that each wing position supplies.
constexpr int kWingTo333[24]{19, 37, 46, 10, 52, 43, 25, 16, 21, 50, 48, 23,
                             7,  3,  1,  5,  34, 30, 28, 32, 41, 39, 14, 12};
// First centre position of each face, faces in U R F D L B order.
constexpr int kFaceCentreGroup[6]{0, 16, 8, 4, 20, 12};

constexpr int kCentreCycles[6][4]{{0, 1, 2, 3}, {16, 17, 18, 19}, {8, 9, 10, 11},
                                  {4, 5, 6, 7}, {20, 21, 22, 23}, {12, 13, 14, 15}};
constexpr int kWideCentreCycles[6][2][4]{
    {{8, 20, 12, 16}, {9, 21, 13, 17}},   {{1, 15, 5, 9}, {2, 12, 6, 10}}, {{2, 19, 4, 21}, {3, 16, 5, 22}},
    {{10, 18, 14, 22}, {11, 19, 15, 23}}, {{0, 8, 4, 14}, {3, 11, 7, 13}}, {{1, 20, 7, 18}, {0, 23, 6, 17}}};
constexpr int kWingCycles[6][2][4]{{{0, 1, 2, 3}, {12, 13, 14, 15}},  {{11, 15, 10, 19}, {23, 3, 22, 7}},
                                   {{0, 11, 6, 8}, {12, 23, 18, 20}}, {{4, 5, 6, 7}, {16, 17, 18, 19}},
                                   {{1, 20, 5, 21}, {13, 8, 17, 9}},  {{2, 9, 4, 10}, {14, 21, 16, 22}}};
constexpr int kWideWingCycles[6][4]{{9, 22, 11, 20}, {2, 16, 6, 12}, {3, 19, 5, 13},
                                    {8, 23, 10, 21}, {14, 0, 18, 4}, {7, 15, 1, 17}};

// Whole-cube turn left behind when a Dw, Lw or Bw turn is written as Uw, Rw or Fw.
constexpr int kWideRewriteSym[9]{35, 1, 34, 2, 4, 6, 22, 5, 19};

// Filled by CornerCube::initMove(), which must run before any corner move; while they are zero,
// every position would take the corner at position 0.
int8_t cornerMoveCp[18][8]{};
int8_t cornerMoveCo[18][8]{};

template <typename T, std::size_t N> void cycle(T* arr, const int (&c)[N], int power) {
    Util::swap(arr, c[0], c[1], c[2], c[3], power);
}

} // namespace

// Moves are 3 * axis + power, with axes 6-11 for the wide turns. Move 22 has power 1 and axis 7,
// so it runs the two outer cycles of face 1 and then its inner one.
void EdgeCube::move(int m) {
    const int power = m % 3, axis = m / 3, face = axis % 6;
    cycle(ep, kWingCycles[face][0], power);
    cycle(ep, kWingCycles[face][1], power);
    if (axis >= 6)
        cycle(ep, kWideWingCycles[face], power);
}

int EdgeCube::getParity() const {
    return Util::parity(ep, 24);
}

bool EdgeCube::checkEdge() const {
    int seen = 0, second = 0;
    for (int i = 0; i < 12; ++i) {
        // The remainder modulo 12 names the 3x3 edge, so wings 1 and 13 in the first half count as
        // a repeat.
        const int e = ep[i] % 12;
        if (seen >> e & 1)
            return false;
        seen |= 1 << e;
        second += ep[i] >= 12;
    }
    return second % 2 == 0;
}

void CenterCube::moveCentres(int8_t* arr, int m) {
    const int power = m % 3, axis = m / 3, face = axis % 6;
    cycle(arr, kCentreCycles[face], power);
    if (axis >= 6) {
        cycle(arr, kWideCentreCycles[face][0], power);
        cycle(arr, kWideCentreCycles[face][1], power);
    }
}

void CornerCube::initMove() {
    const auto& moves = CubieCube::moveCube();
    for (int m = 0; m < 18; ++m)
        for (int i = 0; i < 8; ++i) {
            cornerMoveCp[m][i] = static_cast<int8_t>(moves[m].cp[i]);
            cornerMoveCo[m][i] = static_cast<int8_t>(moves[m].co[i]);
        }
}

void CornerCube::move(int m) {
    // Wide moves 18-35 fold onto the face turn 18 lower. The new state is built in local arrays
    // because positions are read after others have been assigned.
    m %= 18;
    int8_t ncp[8], nco[8];
    for (int i = 0; i < 8; ++i) {
        const int from = cornerMoveCp[m][i];
        ncp[i] = cp[from];
        nco[i] = static_cast<int8_t>((co[from] + cornerMoveCo[m][i]) % 3);
    }
    std::copy(ncp, ncp + 8, cp);
    std::copy(nco, nco + 8, co);
}

int CornerCube::getParity() const {
    return Util::parity(cp, 8);
}

FullCube::FullCube(const std::array<int, kFacelets4>& f) {
    for (int i = 0; i < 24; ++i)
        center.ct[i] = static_cast<int8_t>(f[kCentreFacelets[i]]);
    // Both colours must match in order; a pair that no wing shows leaves -1, which verify()
    // reports as missing.
    for (int j = 0; j < 24; ++j) {
        edge.ep[j] = -1;
        for (int k = 0; k < 24; ++k)
            if (f[kWingFacelets[j][0]] == kWingFacelets[k][0] / 16 &&
                f[kWingFacelets[j][1]] == kWingFacelets[k][1] / 16)
                edge.ep[j] = static_cast<int8_t>(k);
    }
    for (int i = 0; i < 8; ++i) {
        // The U or D sticker gives the twist, and the next two colours in turn name the corner.
        // Their order separates top from bottom: R, F is corner 0 and F, R is corner 4. Without a
        // U or D sticker ori wraps to 0, so the other two colours may still match a corner.
        int ori = 0;
        while (ori < 3 && f[kCornerFacelets[i][ori]] != 0 && f[kCornerFacelets[i][ori]] != 3)
            ++ori;
        ori %= 3;
        const int col1 = f[kCornerFacelets[i][(ori + 1) % 3]];
        const int col2 = f[kCornerFacelets[i][(ori + 2) % 3]];
        corner.cp[i] = -1;
        corner.co[i] = 0;
        for (int j = 0; j < 8; ++j)
            if (col1 == kCornerFacelets[j][1] / 16 && col2 == kCornerFacelets[j][2] / 16) {
                corner.cp[i] = static_cast<int8_t>(j);
                corner.co[i] = static_cast<int8_t>(ori);
                break;
            }
    }
}

FullCube FullCube::initRandomCube(std::mt19937_64& random) {
    FullCube c;
    std::shuffle(c.center.ct, c.center.ct + 24, random);
    std::shuffle(c.edge.ep, c.edge.ep + 24, random);
    std::shuffle(c.corner.cp, c.corner.cp + 8, random);
    std::uniform_int_distribution<int> twist(0, 2);
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += c.corner.co[i] = static_cast<int8_t>(twist(random));
    // Seven twists are free and the eighth makes the sum a multiple of three. Their sum is at most
    // 14, so the difference stays positive: a sum of 8 gives 7 % 3 = 1.
    c.corner.co[7] = static_cast<int8_t>((15 - sum) % 3);
    return c;
}

std::array<int, kFacelets4> FullCube::toFacelet() const {
    std::array<int, kFacelets4> f{};
    for (int i = 0; i < kFacelets4; ++i)
        f[i] = i / 16;
    for (int i = 0; i < 24; ++i) {
        f[kCentreFacelets[i]] = center.ct[i];
        for (int k = 0; k < 2; ++k)
            f[kWingFacelets[i][k]] = kWingFacelets[edge.ep[i]][k] / 16;
    }
    // Inverse of the constructor's reading: sticker j of the piece lands co places further round
    // its position.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j)
            f[kCornerFacelets[i][(corner.co[i] + j) % 3]] = kCornerFacelets[corner.cp[i]][j] / 16;
    return f;
}

int FullCube::verify() const {
    int mask = 0;
    for (const int8_t e : edge.ep)
        if (e >= 0)
            mask |= 1 << e;
    if (mask != 0xffffff)
        return -2;
    // Each colour has its own four-bit counter. With 24 centres, only four of each colour add up
    // to 0x444444.
    int counts = 0;
    for (const int8_t c : center.ct)
        counts += 1 << (c << 2);
    if (counts != 0x444444)
        return -3;
    mask = 0;
    int twist = 0;
    for (int i = 0; i < 8; ++i) {
        if (corner.cp[i] >= 0)
            mask |= 1 << corner.cp[i];
        twist += corner.co[i];
    }
    if (mask != 0xff)
        return -4;
    return twist % 3 == 0 ? 0 : -5;
}

// Each 3x3 edge sticker is taken from one wing, so the result describes a real cube only once the
// wings are paired; pairing is not tested here, only the centres are.
std::optional<std::string> FullCube::to333Facelet() const {
    std::string s(Util::kFaceletCount, ' ');
    for (int i = 0; i < 24; ++i)
        s[kWingTo333[i]] = Util::kFaceLetters[kWingFacelets[edge.ep[i]][1] / 16];
    for (int face = 0; face < 6; ++face) {
        const int8_t* group = center.ct + kFaceCentreGroup[face];
        if (group[1] != group[0] || group[2] != group[0] || group[3] != group[0])
            return std::nullopt;
        s[9 * face + 4] = Util::kFaceLetters[group[0]];
    }
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j)
            s[Util::cornerFaceletIndex[i][(corner.co[i] + j) % 3]] =
                Util::kFaceLetters[Util::cornerFaceletIndex[corner.cp[i]][j] / 9];
    return s;
}

void FullCube::move(int m) {
    if (moveLength == kMaxMoves)
        throw std::length_error("4x4 move buffer full");
    moveBuffer[moveLength++] = static_cast<int8_t>(m);
    edge.move(m);
    center.move(m);
    corner.move(m);
}

// Phase-1 moves are printed as stored. If add1 is set, the next two moves only turn the whole
// cube, so they are left out and sym accounts for them in the starting frame.
std::string FullCube::getMoveString() const {
    std::string s;
    auto put = [&](int m) { (s += Moves::move2str[m]) += ' '; };
    int frame = sym;
    for (int i = 0; i < moveLength; ++i) {
        if (i < length1) {
            put(moveBuffer[i]);
            continue;
        }
        if (add1 && i < length1 + 2)
            continue;
        const int m = Center1::sym48MoveMap[frame][moveBuffer[i]];
        // A Dw, Lw or Bw turn is printed as the opposite wide turn, nine numbers lower, and the
        // frame absorbs the difference. Dw2, number 28, becomes 19, Uw2, and later moves are
        // mapped through the updated frame.
        if (m > 26) {
            put(m - 9);
            frame = Center1::sym48Product[frame][kWideRewriteSym[m - 27]];
        } else {
            put(m);
        }
    }
    return s;
}

} // namespace four
