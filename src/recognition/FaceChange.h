#pragma once

#include "recognition/RecognizedCubeFace.h"

namespace recognition {

// Whether a face seen while the screen waits for the turn to the next face is another face than the
// last one confirmed. The colour vectors' cosine decides first: below 0.95 (or not a number) the cube
// has turned. Two faces of a cube can still lie close in that measure (a red face and an orange one, for
// one: about 0.98), so a face also counts as new when at least a third of its stickers (one at least)
// show another colour than before. Colours are compared by their hue and saturation, so that the light
// growing brighter or dimmer over the whole face changes nothing.
bool hasTurnedToAnotherFace(const RecognizedCubeFace& seen, const RecognizedCubeFace& last);

} // namespace recognition
