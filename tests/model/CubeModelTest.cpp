#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"

#include <gtest/gtest.h>

namespace {

void applyMoves(ZZCubeModel& model, std::string_view moves) {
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

TEST(CubeModel, SingleMovesWriteTheKnownFaceletStrings) {
    struct Case {
        int numLayers;
        const char* moves;
        const char* facelets;
    };
    const Case cases[] = {
        {3, "", "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB"},
        {3, "R", "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB"},
        {3, "U", "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB"},
        {3, "F", "UUUUUULLLURRURRURRFFFFFFFFFRRRDDDDDDLLDLLDLLDBBBBBBBBB"},
        {3, "R'", "UUBUUBUUBRRRRRRRRRFFUFFUFFUDDFDDFDDFLLLLLLLLLDBBDBBDBB"},
        {3, "U'", "UUUUUUUUUFFFRRRRRRLLLFFFFFFDDDDDDDDDBBBLLLLLLRRRBBBBBB"},
        {3, "F'", "UUUUUURRRDRRDRRDRRFFFFFFFFFLLLDDDDDDLLULLULLUBBBBBBBBB"},
        {4, "Rw",
         "UUFFUUFFUUFFUUFFRRRRRRRRRRRRRRRRFFDDFFDDFFDDFFDDDDBBDDBBDDBBDDBBLLLLLLLLLLLLLLLLUUBBUUBBUUBBUUBB"},
        {1, "", "URFDLB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(faceletsAfter(c.numLayers, c.moves), c.facelets)
            << c.numLayers << " layers, moves " << c.moves;
    }
}

} // namespace
