#pragma once

#include "model/ZZCubeFaces.h"
#include "recognition/RecognizedCube.h"

#include <string>

namespace recognition {

// The cluster numbers of clustered, adjusted faces, as the cube model's scan constructor takes them.
ZZRecognizedCubeFaces clusterIdsOfFaces(const RecognizedFaces& faces);

// Whether `solution` turns the cube the faces show into a solved one; false for faces the model does not
// accept or moves it cannot parse.
bool solutionSolvesScannedCube(int numLayers, const RecognizedFaces& faces, const std::string& solution);

} // namespace recognition
