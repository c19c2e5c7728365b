#pragma once

#include "platform/vision/GridFaceDetector.h"

#include <memory>
#include <optional>
#include <string>

namespace vision {

// Where the detectors' settings are: built into the program.
inline const std::string builtInDetectors = ":/detection";

// The detector of one cube order as shipped: a sticker-grid detector whose tuned settings are the resource
// `<name>.detector` of the folder (the built-in one, or a folder on disk). A missing or unreadable resource
// leaves it without a model (the reason is logged); every prediction then fails with an error.
class CubeGridDetection : public DetectionModel {
public:
    CubeGridDetection(const std::string& resourceName, const std::string& folder);

    // The resource's location, or nullopt (logging "Could not load <file> in the bundle resource").
    static std::optional<std::string> URLOfModelInThisBundle(const std::string& resourceName,
                                                             const std::string& folder);

    bool loaded() const { return m_detector != nullptr; }
    const std::string& name() const { return m_name; }

    std::optional<DetectionOutput> prediction(const BgraView& image, std::optional<double> iouThreshold,
                                              std::optional<double> confidenceThreshold,
                                              std::string& error) override;

private:
    std::string m_name;
    std::unique_ptr<GridFaceDetector> m_detector;
};

class Cube2x2Detection : public CubeGridDetection {
public:
    explicit Cube2x2Detection(const std::string& folder = builtInDetectors)
        : CubeGridDetection("Cube2x2Detection", folder) {}
};

class Cube3x3Detection : public CubeGridDetection {
public:
    explicit Cube3x3Detection(const std::string& folder = builtInDetectors)
        : CubeGridDetection("Cube3x3Detection", folder) {}
};

class Cube4x4Detection : public CubeGridDetection {
public:
    explicit Cube4x4Detection(const std::string& folder = builtInDetectors)
        : CubeGridDetection("Cube4x4Detection", folder) {}
};

} // namespace vision
