#pragma once

#include "solvers/TPCubieCube.h"
#include "solvers/four/FullCube.h"

#include <random>
#include <string>

// Cube states for the solver tests and benchmarks.
namespace solvercheck {

// A uniformly random legal 3x3 cube, drawn from its coordinates rather than from turns, so that the hard
// states far from solved come up as often as they do among all cubes.
TPCubieCube randomCube(std::mt19937_64& rng);
// The facelets (letters U R F D L B) of randomCube(rng).
std::string randomFacelets(std::mt19937_64& rng);

// The 96 facelet letters of a 4x4 state.
std::string faceletLetters(const four::FullCube& cube);

} // namespace solvercheck
