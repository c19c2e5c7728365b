/*
 * Replays solver output on the cube model to decide whether it really solves a cube. A facelet
 * string becomes a model, the moves are turned on it one action at a time, and the result is
 * compared with a solved cube or put to the model's own win test. Unreadable moves and impossible
 * facelets count as not solving.
 */
#include "ModelCheck.h"

#include "model/ZZRotationAction.h"

#include <optional>
#include <sstream>
#include <stdexcept>

namespace solvercheck {

namespace {

// The solved cube after the moves, or nothing when the facelets are no cube state or the moves cannot
// be read.
std::optional<ZZCubeModel> turnedFrom(int n, std::string_view facelets, std::string_view moves) {
    ZZCubeModel model = modelShowing(n, facelets);
    // Building the model does not reject a bad string, so reading it back is the test that the
    // stickers form a cube.
    if (model.convertCubeToFaceletsString() != facelets) {
        return std::nullopt;
    }
    try {
        return turned(std::move(model), moves);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

} // namespace

ZZCubeModel modelShowing(int n, std::string_view facelets) {
    static constexpr const char* kFaceKeys[6]{"up", "right", "front", "down", "left", "back"};
    // The model numbers the solved colours front 0, right 1, back 2, left 3, up 4, down 5.
    static constexpr std::string_view kModelColours = "FRBLUD";
    const std::size_t perFace = static_cast<std::size_t>(n * n);
    ZZCubieFaces faces;
    for (std::size_t face = 0; face < 6; ++face) {
        auto& stickers = faces[kFaceKeys[face]];
        for (std::size_t i = 0; i < perFace; ++i) {
            // For n = 3, face 2 and sticker 4 read letter 22, the front centre; its F is stored as
            // 0. A letter outside the six gives -1, and a string shorter than 6 * n * n letters
            // makes at() throw std::out_of_range.
            stickers.push_back(static_cast<int64_t>(kModelColours.find(facelets.at(face * perFace + i))));
        }
    }
    return ZZCubeModel(n, faces);
}

ZZCubeModel turned(ZZCubeModel model, std::string_view moves) {
    for (const ZZRotationAction& action :
         ZZRotationAction::rotationActionsForSolutionString(moves, model.numLayers(), false)) {
        // The actions are applied in the order of the string, each to the result of the one
        // before.
        model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    }
    return model;
}

std::string faceletsAfter(int n, std::string_view moves) {
    return turned(ZZCubeModel(n), moves).convertCubeToFaceletsString();
}

bool solvesInPlace(int n, std::string_view facelets, std::string_view moves) {
    const std::optional<ZZCubeModel> model = turnedFrom(n, facelets, moves);
    return model && model->convertCubeToFaceletsString() == ZZCubeModel(n).convertCubeToFaceletsString();
}

bool solvesInAnyOrientation(int n, std::string_view facelets, std::string_view moves) {
    const std::optional<ZZCubeModel> model = turnedFrom(n, facelets, moves);
    return model && model->testIfGameWin();
}

int moveCount(std::string_view solution) {
    std::istringstream in{std::string(solution)};
    std::string name;
    int n = 0;
    // Extraction skips any run of blanks, so "R U2 F'" counts 3 and an empty solution 0.
    while (in >> name) {
        ++n;
    }
    return n;
}

} // namespace solvercheck
