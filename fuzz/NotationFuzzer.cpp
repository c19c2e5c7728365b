// Move lists from outside: the strict check and the model's lenient parser on the same text. The first
// byte picks the cube order 1 to 7.
#include "model/StrictNotation.h"
#include "model/ZZCubeModel.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int order = 1 + data[0] % 7;
    const std::string_view moves(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<ZZRotationAction> lenient;
    try {
        lenient = ZZRotationAction::rotationActionsForSolutionString(moves, order, false);
    } catch (const std::invalid_argument&) {
    }
    std::vector<ZZRotationAction> strict;
    try {
        strict = strictRotationActionsForSolutionString(moves, order);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    // What the strict check lets through is read exactly as the model reads it, and every move turns.
    if (strict.size() != lenient.size()) {
        std::abort();
    }
    ZZCubeModel model(order);
    for (std::size_t i = 0; i < strict.size(); ++i) {
        if (strict[i].axisIndex() != lenient[i].axisIndex() || strict[i].layers() != lenient[i].layers() ||
            strict[i].rotationDirection() != lenient[i].rotationDirection() ||
            strict[i].actionNotation() != lenient[i].actionNotation()) {
            std::abort();
        }
        model.rotateCubeLayers(strict[i].layers(), strict[i].axisIndex(), strict[i].rotationDirection());
    }
    if (model.convertCubeToFaceletsString().size() != std::size_t(6 * order * order)) {
        std::abort();
    }
    return 0;
}
