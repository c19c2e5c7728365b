#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vision {

// The tuned settings of the sticker-grid detector for one cube order, read from its resource file (lines
// of `key = value ...`, `#` starts a comment). Sizes are pixels of the detector's square input.
struct GridDetectorParameters {
    int order{3};
    double maxGain{1};                    // how much a dim picture is brightened at most
    double smoothing{0};                  // pixels of blur before the threshold
    std::vector<int> blockSizes;          // neighbourhoods of the local brightness threshold
    std::vector<double> thresholdOffsets; // how much darker than its surroundings a sticker's pixel may be
    double minFaceSide{100};              // a face's side at least
    double minStickerSide{10};
    double maxStickerSide{200};
    double minAspect{0.65};           // shorter over longer side of a sticker
    double minFill{0.8};              // sticker area over its bounding rectangle
    double minSolidity{0.9};          // sticker area over its convex hull
    double maxAngleDifference{12};    // degrees between neighbouring stickers' edges
    double minNeighbourDistance{1.0}; // centre distance of neighbours over sticker side
    double maxNeighbourDistance{1.45};
    double maxSizeRatio{1.35};
    double maxGapBrightness{0.7}; // the gap between neighbours over the darker one's brightness
    int minStickers{4};           // sticker outlines a face needs at least
    double minOccupancy{0.75};    // stickers shown (outlines or evidence) over n * n
    double cellMiddle{0.3};       // half the side of the middle that is looked at, in pitches
    double cellMaxSpread{20};     // colour spread (grey levels) in the middle of a sticker without outline
    double cellMaxHueSpread{10};  // spread of the channels' shares (of 255) there, where shadows may fall
    double cellMinContrast{0.2};  // how much darker than it, relatively, the gaps round it must be
    double maxAxisRatio{1.3};     // longer over shorter grid axis
    double maxSkewDegrees{15};
    double maxStickerOffset{0.3}; // pitches a sticker may lie off the fitted grid and still count
    double maxResidual{0.2};      // pitches the stickers lie off the fitted grid on average, at most
    double defaultIouThreshold{0.45};
    double defaultConfidenceThreshold{0.5};

    // Reads a parameter file; nullopt with `error` set when the file cannot be read, a key is unknown or
    // missing, or a value is not a number.
    static std::optional<GridDetectorParameters> load(const std::string& path, std::string& error);
};

} // namespace vision
