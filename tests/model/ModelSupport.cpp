/*
 * Turns move lists into layer turns on a cube model and produces repeatable random lists for the
 * tests.
 */
#include "ModelSupport.h"

#include "model/ZZRotationAction.h"

#include <random>

void applyMoves(ZZCubeModel& model, std::string_view moves) {
    // The whole list is parsed before the first turn, so a bad token throws while the model is
    // still untouched.
    for (const ZZRotationAction& action :
         ZZRotationAction::rotationActionsForSolutionString(moves, model.numLayers(), false)) {
        model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    }
}

std::string faceletsAfter(int numLayers, std::string_view moves) {
    ZZCubeModel model(numLayers);
    applyMoves(model, moves);
    return model.convertCubeToFaceletsString();
}

std::string randomMoves(int numLayers, int count, unsigned seed) {
    static constexpr const char* kSuffixes[] = {"", "'", "2"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> face(0, 5), suffix(0, 2), wide(0, 1);
    std::string moves;
    for (int i = 0; i < count; ++i) {
        moves += "FBLRUD"[face(random)];
        // Wide moves are left out below four layers because the parser refuses them there.
        if (numLayers >= 4 && wide(random) == 1) {
            moves += 'w';
        }
        moves += kSuffixes[suffix(random)];
        moves += ' ';
    }
    return moves;
}
