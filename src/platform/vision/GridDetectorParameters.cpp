/*
 * Turns a text resource of settings into a filled parameter struct, or into nothing plus an error
 * text. A table maps each key to a function that parses the rest of its line straight into the
 * struct. Lines are then read in order, and the first bad one ends the load. A last pass over the
 * same table demands that every key was seen, so the struct's default values never stand in for a
 * missing line.
 */
#include "platform/vision/GridDetectorParameters.h"

#include <QFile>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace vision {

std::optional<GridDetectorParameters> GridDetectorParameters::load(const std::string& path,
                                                                   std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::istringstream in(file.readAll().toStdString());
    GridDetectorParameters p;
    using Setter = std::function<bool(std::istringstream&)>;
    // The setter keeps a reference to a field of the local p, so the table must not outlive this
    // call.
    auto number = [](double& field) -> Setter {
        return [&field](std::istringstream& s) { return bool(s >> field); };
    };
    const std::map<std::string, Setter> setters{
        {"order", [&p](std::istringstream& s) { return bool(s >> p.order); }},
        {"max_gain", number(p.maxGain)},
        {"smoothing", number(p.smoothing)},
        {"block_sizes",
         [&p](std::istringstream& s) {
             for (int v; s >> v;)
                 p.blockSizes.push_back(v);
             // Reading stops at the end of the line or at the first word that is no number; only
             // the former sets eof. So "11 21" gives two sizes, while "11 x" is refused.
             return !p.blockSizes.empty() && s.eof();
         }},
        {"threshold_offsets",
         [&p](std::istringstream& s) {
             for (double v; s >> v;)
                 p.thresholdOffsets.push_back(v);
             return !p.thresholdOffsets.empty() && s.eof();
         }},
        {"min_face_side", number(p.minFaceSide)},
        {"min_sticker_side", number(p.minStickerSide)},
        {"max_sticker_side", number(p.maxStickerSide)},
        {"min_aspect", number(p.minAspect)},
        {"min_fill", number(p.minFill)},
        {"min_solidity", number(p.minSolidity)},
        {"max_angle_difference", number(p.maxAngleDifference)},
        {"min_neighbour_distance", number(p.minNeighbourDistance)},
        {"max_neighbour_distance", number(p.maxNeighbourDistance)},
        {"max_size_ratio", number(p.maxSizeRatio)},
        {"max_gap_brightness", number(p.maxGapBrightness)},
        {"min_stickers", [&p](std::istringstream& s) { return bool(s >> p.minStickers); }},
        {"min_occupancy", number(p.minOccupancy)},
        {"cell_middle", number(p.cellMiddle)},
        {"cell_max_spread", number(p.cellMaxSpread)},
        {"cell_max_hue_spread", number(p.cellMaxHueSpread)},
        {"cell_min_contrast", number(p.cellMinContrast)},
        {"max_axis_ratio", number(p.maxAxisRatio)},
        {"max_skew_degrees", number(p.maxSkewDegrees)},
        {"max_sticker_offset", number(p.maxStickerOffset)},
        {"max_residual", number(p.maxResidual)},
        {"default_iou_threshold", number(p.defaultIouThreshold)},
        {"default_confidence_threshold", number(p.defaultConfidenceThreshold)},
    };
    std::set<std::string> seen;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const auto eq = line.find('=');
        std::istringstream keyStream(line.substr(0, eq));
        std::string key;
        if (!(keyStream >> key))
            continue;
        const auto setter = setters.find(key);
        // Both tests must come before the value is read: with no '=', eq + 1 would wrap to 0 and
        // the key itself would be parsed as the value.
        if (eq == std::string::npos || setter == setters.end()) {
            error = path + ":" + std::to_string(lineNumber) + ": unknown setting \"" + key + "\"";
            return std::nullopt;
        }
        std::istringstream value(line.substr(eq + 1));
        if (!setter->second(value)) {
            error = path + ":" + std::to_string(lineNumber) + ": bad value for \"" + key + "\"";
            return std::nullopt;
        }
        seen.insert(key);
    }
    // The map is sorted by key, so of several missing settings the alphabetically first is
    // reported.
    for (const auto& [key, setter] : setters)
        if (!seen.count(key)) {
            error = path + ": missing setting \"" + key + "\"";
            return std::nullopt;
        }
    return p;
}

} // namespace vision
