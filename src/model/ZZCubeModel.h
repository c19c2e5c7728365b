#pragma once

#include "model/JsonValue.h"
#include "model/ZZCubeFaces.h"
#include "model/ZZCubie.h"
#include "model/ZZGeometry.h"

#include <set>
#include <string>
#include <vector>

// The logical state of an N x N x N cube: its surface cubies with their current places and
// orientations. Only the cubies' positions and orientations ever change; the list itself is fixed at
// construction (x outermost, then y, then z), so references to its cubies stay valid until the model is
// assigned to or destroyed.
// Not thread-safe: work elsewhere receives the facelet string, not the model.
class ZZCubeModel {
public:
    // A solved cube. Throws std::invalid_argument for an order of 0 or below.
    explicit ZZCubeModel(int numLayers);
    // A scanned cube: each sticker's colour is its cluster number. Throws std::invalid_argument unless
    // the six keys are exactly there, each face is N x N and every cluster number is 0..5.
    ZZCubeModel(int numLayers, const ZZRecognizedCubeFaces& recognizedCubeFaces);
    // The same from per-face colour arrays of N*N numbers, with the same checks.
    ZZCubeModel(int numLayers, const ZZCubieFaces& cubieFaces);

    int numLayers() const { return m_numLayers; }
    const std::vector<ZZCubie>& allCubies() const { return m_allCubies; }

    // Throws std::invalid_argument when no cubie is there (off the grid or inside the cube).
    const ZZCubie& cubieAtPosition(ZZVector3i position) const;
    // In list order, the cubies whose coordinate along the axis is one of the layers; empty for an axis
    // outside 0..5.
    std::vector<const ZZCubie*> cubiesAffectedByRotationWithAxis(ZZAxisIndex axis,
                                                                 const std::set<int>& ofLayers) const;
    int rotationLayerWithAxis(ZZAxisIndex axis, ZZVector3i onCubeOfPosition) const;
    // Whether the position lies on the line through the centre perpendicular to the face; never on an
    // even cube.
    bool isFaceIndexCentered(ZZFaceIndex face, ZZVector3i ofCubeAtPosition) const;

    // Every face shows one colour, in whatever whole-cube orientation.
    bool testIfGameWin() const;
    // Faces U, R, F, D, L, B, each row by row, one letter per sticker naming the face whose solved colour
    // it shows: 6*N*N letters.
    std::string convertCubeToFaceletsString() const;
    std::string description() const;

    // Turns by n signed quarter turns about the axis, by the right-hand rule.
    ZZQuaternion rotatedCubieOrientationFrom(ZZQuaternion orientation, ZZAxisIndex withRotationAxis,
                                             int nRotation) const;
    ZZVector3i rotatedGridPositionFrom(ZZVector3i position, ZZAxisIndex withRotationAxis,
                                       int nRotation) const;
    ZZFaceIndex rotatedFaceIndexOf(ZZFaceIndex face, ZZAxisIndex withRotationAxis, int nRotation) const;
    // Layers are numbered along the axis the same way for both signs of it, so n about an axis is -n about
    // its opposite. Whole-cube turns are turns of all layers.
    void rotateCubeLayers(const std::set<int>& layers, ZZAxisIndex aroundAxis, int nRotations);

    // Archive form: {"numLayers": N, "allCubes": [cubie archives in list order]}.
    JsonValue encodeWithCoder() const;
    // Strict: the order must be 1..7, the list must hold every surface cubie exactly once at a distinct
    // surface position, and every outward side must show a colour 0..5. Throws std::invalid_argument naming
    // the first fault.
    static ZZCubeModel initWithCoder(const JsonValue& archive);

private:
    ZZCubeModel(int numLayers, std::vector<ZZCubie> cubies);

    int m_numLayers;
    std::vector<ZZCubie> m_allCubies;
};
