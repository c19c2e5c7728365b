/*
 * Gives a scanning state its printable name and tells whether camera frames are examined in it.
 */
#include "recognition/RecognizingState.h"

#include <array>

namespace recognition {

std::string recognizingStateName(RecognizingState state) {
    // The enum's number is the index, so the names must stay in enumerator order:
    // InRecognizingFace is 4 and finds the fifth entry.
    static const std::array<const char*, 12> names = {"Init",
                                                      "WaitForPlayerToPlaceCube",
                                                      "WillRecognizeCube",
                                                      "WillRecognizeFace",
                                                      "InRecognizingFace",
                                                      "DidRecognizeFace",
                                                      "WaitForPlayerToTurnToNextFace",
                                                      "PlayerDidTurnCubeToNextFace",
                                                      "DidRecognizeCube",
                                                      "WillSolveCube",
                                                      "DidSolveCube",
                                                      "DidFailToSolveCube"};
    // at() throws std::out_of_range for a value beyond 11, and for a negative one too, since the
    // cast makes it huge.
    return names.at(static_cast<std::size_t>(state));
}

bool examinesFrames(RecognizingState state) {
    // A state added to the enum counts as not examined until it is listed here.
    return state == RecognizingState::WaitForPlayerToPlaceCube ||
           state == RecognizingState::InRecognizingFace ||
           state == RecognizingState::WaitForPlayerToTurnToNextFace;
}

} // namespace recognition
