/*
 * Applies a move sequence to a fresh cube model and prints the resulting facelet string. Order and
 * moves are both checked, and output comes last, so a bad call leaves standard output empty.
 */
#include "ModelCommands.h"

#include "model/StrictNotation.h"
#include "model/ZZCubeModel.h"

#include <iostream>
#include <stdexcept>

int faceletsCommand(const CliArguments& arguments) {
    if (arguments.empty()) {
        return reportBadCall("facelets", "missing the cube order (usage: facelets N [MOVES...])");
    }
    const std::optional<int> order = parseCubeOrder(arguments[0]);
    if (!order) {
        return reportBadCall("facelets",
                             "the cube order must be a whole number 1 to 7, not \"" + arguments[0] + "\"");
    }
    // Moves may come as separate arguments or as one quoted list; joined, both read the same.
    std::string moves;
    for (size_t i = 1; i < arguments.size(); ++i) {
        // The space keeps neighbouring arguments apart: R and U become "R U ", not "RU".
        moves += arguments[i] + " ";
    }
    ZZCubeModel model(*order);
    try {
        // The notation is read for this order, since which layers a move may name depends on it.
        for (const ZZRotationAction& action : strictRotationActionsForSolutionString(moves, *order)) {
            model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
        }
    } catch (const std::invalid_argument& error) {
        return reportBadCall("facelets", error.what());
    }
    std::cout << model.convertCubeToFaceletsString() << '\n';
    return 0;
}
