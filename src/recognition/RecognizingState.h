#pragma once

#include <string>

namespace recognition {

// The steps of the scanning screen, in the only order they are taken: 0 to 5, then 6, 7, 3, 4, 5 for each
// further face, then 8, 9 and 10 or 11.
enum class RecognizingState {
    Init = 0,
    WaitForPlayerToPlaceCube = 1,
    WillRecognizeCube = 2,
    WillRecognizeFace = 3,
    InRecognizingFace = 4,
    DidRecognizeFace = 5,
    WaitForPlayerToTurnToNextFace = 6,
    PlayerDidTurnCubeToNextFace = 7,
    DidRecognizeCube = 8,
    WillSolveCube = 9,
    DidSolveCube = 10,
    DidFailToSolveCube = 11,
};

// The state's name as written above ("WaitForPlayerToPlaceCube").
std::string recognizingStateName(RecognizingState state);

// The states whose camera frames are examined: waiting for the cube, recognising a face and waiting for
// the turn to the next face.
bool examinesFrames(RecognizingState state);

} // namespace recognition
