#pragma once

#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"

#include <sstream>
#include <string>

// The cube model of order n showing the facelet string (faces U R F D L B, letters naming faces).
inline ZZCubeModel modelFromFacelets(int n, const std::string& facelets) {
    static const char* const kKeys[6] = {"up", "right", "front", "down", "left", "back"};
    ZZCubieFaces faces;
    const size_t perFace = static_cast<size_t>(n * n);
    for (size_t f = 0; f < 6; ++f) {
        auto& face = faces[kKeys[f]];
        for (size_t i = 0; i < perFace; ++i) {
            face.push_back(
                static_cast<int64_t>(std::string_view("FRBLUD").find(facelets.at(f * perFace + i))));
        }
    }
    return ZZCubeModel(n, faces);
}

// The facelet string of a solved order-n cube after the moves, as the cube model turns it.
inline std::string faceletsAfter(int n, const std::string& moves) {
    ZZCubeModel model(n);
    for (const ZZRotationAction& action :
         ZZRotationAction::rotationActionsForSolutionString(moves, n, false)) {
        model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    }
    return model.convertCubeToFaceletsString();
}

// Turns the model of the facelets by the solution; true when it ends solved, in the same orientation.
inline bool solvesOnModel(int n, const std::string& facelets, const std::string& solution) {
    ZZCubeModel model = modelFromFacelets(n, facelets);
    if (model.convertCubeToFaceletsString() != facelets) {
        return false;
    }
    for (const ZZRotationAction& action :
         ZZRotationAction::rotationActionsForSolutionString(solution, n, false)) {
        model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    }
    return model.convertCubeToFaceletsString() == ZZCubeModel(n).convertCubeToFaceletsString();
}

inline bool solves3x3(const std::string& facelets, const std::string& solution) {
    return solvesOnModel(3, facelets, solution);
}

inline int moveCount(const std::string& solution) {
    std::istringstream in(solution);
    std::string name;
    int n = 0;
    while (in >> name) {
        ++n;
    }
    return n;
}
