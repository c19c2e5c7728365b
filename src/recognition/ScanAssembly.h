#pragma once

#include "recognition/RecognizedCube.h"

namespace recognition {

// The two steps between a clustered scan and the facelet string that the scanning screen and the scan
// benchmark share.

// Replaces every sticker of every face by a new sticker of its cluster's centre colour that keeps the
// sticker's cluster id. Throws std::invalid_argument for a sticker whose id has no centre.
void updateGridsColorsOfRecognizedCubeFaces(RecognizedCube& cube, const std::vector<GridPtr>& centroids);

// Names the six scanned faces after the cube's final orientation and turns each into the facelet
// arrangement. The scan order is front, right, back, left as first held (turning the cube left each
// time), then top (turned down) and bottom (turned up twice), all seen unmirrored from outside. The
// faces share the scan's sticker objects. Throws std::invalid_argument unless the scan holds six faces.
RecognizedFaces rotationAdjustedFacesFromCube(const RecognizedCube& cube);

} // namespace recognition
