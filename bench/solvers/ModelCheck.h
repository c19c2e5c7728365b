#pragma once

#include "model/ZZCubeModel.h"

#include <string>
#include <string_view>

// Checks of solver output on the cube model, which turns stickers by its own geometry and shares nothing
// with the solvers. Facelet strings name faces by the letters U R F D L B, faces in that order.
namespace solvercheck {

// The order-n model with these stickers, as it stands; a string no cube shows gives a model that does not
// read back the same.
ZZCubeModel modelShowing(int n, std::string_view facelets);

// The model after the moves, in the shared notation; throws std::invalid_argument for moves it cannot
// read.
ZZCubeModel turned(ZZCubeModel model, std::string_view moves);

// The facelets of a solved order-n cube after the moves.
std::string faceletsAfter(int n, std::string_view moves);

// Whether the moves take the cube the facelets show to the solved cube in the orientation of the solved
// facelet string.
bool solvesInPlace(int n, std::string_view facelets, std::string_view moves);
// Whether the moves take the cube the facelets show to a solved cube, held in any orientation.
bool solvesInAnyOrientation(int n, std::string_view facelets, std::string_view moves);

// The number of moves in a solution of blank-separated move names.
int moveCount(std::string_view solution);

} // namespace solvercheck
