#pragma once

#include "solvers/TPCubieCube.h"
#include "solvers/TPUtil.h"

#include <sstream>
#include <string>

// Applies a 3x3 solution to the cube that the facelets show; true when it ends solved. Unknown move
// names fail the check.
inline bool solves3x3(const std::string& facelets, const std::string& solution) {
    static const char* const kNames[18] = {"U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'",
                                           "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};
    std::array<int, 54> f{};
    for (int i = 0; i < 54; ++i) {
        f[i] = static_cast<int>(std::string("URFDLB").find(facelets[i]));
    }
    TPCubieCube cube;
    TPUtil::toCubieCube(f, cube);
    std::istringstream in(solution);
    std::string name;
    while (in >> name) {
        const auto* it = std::find(std::begin(kNames), std::end(kNames), name);
        if (it == std::end(kNames)) {
            return false;
        }
        TPCubieCube next;
        TPCubieCube::CornMult(cube, TPCubieCube::moveCube[it - kNames], next);
        TPCubieCube::EdgeMult(cube, TPCubieCube::moveCube[it - kNames], next);
        cube = next;
    }
    return cube == TPCubieCube();
}

inline int moveCount(const std::string& solution) {
    std::istringstream in(solution);
    std::string name;
    int n = 0;
    while (in >> name) {
        ++n;
    }
    return n;
}
