#pragma once

#include "platform/vision/GridFaceDetector.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vision {

// Where the detectors' resource files live: the folder named by the CUBE_RESOURCE_DIR environment
// variable when set, else the project's resources folder; detectors are in its "detection" subfolder.
std::filesystem::path detectionResourceDirectory();

// The detector of one cube order as shipped: a sticker-grid detector whose tuned settings are the resource
// file `<name>.detector`. A missing or unreadable resource leaves it without a model (the reason is logged);
// every prediction then fails with an error.
class CubeGridDetection : public DetectionModel {
public:
    CubeGridDetection(const std::string& resourceName, const std::filesystem::path& directory);

    // The resource's location, or nullopt (logging "Could not load <file> in the bundle resource").
    static std::optional<std::filesystem::path>
    URLOfModelInThisBundle(const std::string& resourceName, const std::filesystem::path& directory);

    bool loaded() const { return m_detector != nullptr; }

    std::optional<DetectionOutput> prediction(const BgraView& image, std::optional<double> iouThreshold,
                                              std::optional<double> confidenceThreshold,
                                              std::string& error) override;

private:
    std::string m_name;
    std::unique_ptr<GridFaceDetector> m_detector;
};

class Cube2x2Detection : public CubeGridDetection {
public:
    explicit Cube2x2Detection(const std::filesystem::path& directory = detectionResourceDirectory())
        : CubeGridDetection("Cube2x2Detection", directory) {}
};

class Cube3x3Detection : public CubeGridDetection {
public:
    explicit Cube3x3Detection(const std::filesystem::path& directory = detectionResourceDirectory())
        : CubeGridDetection("Cube3x3Detection", directory) {}
};

class Cube4x4Detection : public CubeGridDetection {
public:
    explicit Cube4x4Detection(const std::filesystem::path& directory = detectionResourceDirectory())
        : CubeGridDetection("Cube4x4Detection", directory) {}
};

} // namespace vision
