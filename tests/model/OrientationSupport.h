#pragma once

#include "model/ZZGeometry.h"

#include <vector>

// The 24 rotations of the cube, as products of quarter turns in float, the way turns build them.
std::vector<ZZQuaternion> allCubeOrientations();

// Two orientations are the same rotation when they take every axis to the same axis; quarter-turn
// products are never exact in floats, and q and -q are the same rotation.
bool sameRotation(ZZQuaternion a, ZZQuaternion b);
