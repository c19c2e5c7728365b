/*
 * Replays a move text on the sticker model and tests for a win: solves sends the facelets through
 * modelFromFacelets, turned and testIfGameWin, in that order.
 */
#include "CubeModelCheck.h"

#include "model/ZZRotationAction.h"

namespace test4 {

// Needs 6 * numLayers * numLayers letters, each one of URFDLB: an F is found at position 2 and so
// becomes index 0.
ZZCubeModel modelFromFacelets(std::string_view facelets, int numLayers) {
    static constexpr const char* kFaceKeys[6]{"up", "right", "front", "down", "left", "back"};
    // Face index of each letter's solved colour: front 0, right 1, back 2, left 3, up 4, down 5.
    static constexpr int kFaceIndex[6]{4, 1, 0, 5, 3, 2};
    const int perFace = numLayers * numLayers;
    ZZCubieFaces faces;
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < perFace; ++i)
            faces[kFaceKeys[face]].push_back(
                kFaceIndex[std::string_view("URFDLB").find(facelets[face * perFace + i])]);
    return ZZCubeModel(numLayers, faces);
}

// The model is taken by value, so the caller's cube keeps its state.
ZZCubeModel turned(ZZCubeModel model, std::string_view moves) {
    for (const ZZRotationAction& action :
         ZZRotationAction::rotationActionsForSolutionString(moves, model.numLayers(), false))
        model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    return model;
}

bool solves(std::string_view facelets, std::string_view moves, int numLayers) {
    return turned(modelFromFacelets(facelets, numLayers), moves).testIfGameWin();
}

} // namespace test4
