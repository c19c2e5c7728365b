#pragma once

#include "model/ZZCubeModel.h"

#include <string>
#include <string_view>

// Turns the model by a move list, the way the screens play a solution.
void applyMoves(ZZCubeModel& model, std::string_view moves);
std::string faceletsAfter(int numLayers, std::string_view moves);
// A reproducible list of random outer, inner and wide layer turns for the order.
std::string randomMoves(int numLayers, int count, unsigned seed);
