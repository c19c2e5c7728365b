#pragma once

#include "model/ZZCubeModel.h"

#include <string>
#include <string_view>

// Checks on the cube model, which turns stickers by its own geometry and shares nothing with the solvers.
namespace test4 {

// A model showing the facelet string (letters U R F D L B, faces in that order).
ZZCubeModel modelFromFacelets(std::string_view facelets, int numLayers);

// The model after the moves, in the shared notation.
ZZCubeModel turned(ZZCubeModel model, std::string_view moves);

// Whether the moves solve the cube that the facelets show.
bool solves(std::string_view facelets, std::string_view moves, int numLayers);

} // namespace test4
