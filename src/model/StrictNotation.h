#pragma once

#include "model/ZZRotationAction.h"

#include <string_view>
#include <vector>

// Moves written by a person or read from a file. The model's own parser reads each token only as far as it
// understands it, which suits its callers (the solvers and the keyboard make only valid moves) but would
// take "RU" for R and "R’" for R. Here every token must be read whole: a face letter F, B, L, R, U or D,
// then optionally "w", "'" and "2", in this order; tokens are separated by white space as for the model.

// The quarter-turn actions of the list, exactly as the model's parser gives them for it. Throws
// std::invalid_argument naming the first token that is not a whole move (bytes outside printable ASCII
// written as \xNN), or with the model parser's own message (a wide move below four layers).
std::vector<ZZRotationAction> strictRotationActionsForSolutionString(std::string_view moves, int numLayers);
