#pragma once

#include "recognition/RecognizedCubeFace.h"

#include <memory>

namespace recognition {

// One run of consecutive detections of the face being scanned: when it began (the presentation time of
// its first frame, in seconds), how many frames it has seen, whether the detection frame's opening
// flight has ended, and the most confident face so far.
struct RecognizingPass {
    explicit RecognizingPass(double startTimestamp) : startTimestamp(startTimestamp) {}

    double startTimestamp;
    unsigned numFrameRecognized{0};
    bool flyInAnimationComplete{false};
    std::shared_ptr<RecognizedCubeFace> bestRecognizedFace;
    double bestConfidence{0.0};
};

} // namespace recognition
