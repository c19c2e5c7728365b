#include "platform/vision/CubeGridDetection.h"

#include <cstdlib>
#include <iostream>

namespace vision {
namespace {
const char* const resourceExtension = ".detector";
}

std::filesystem::path detectionResourceDirectory() {
    const char* overridden = std::getenv("CUBE_RESOURCE_DIR");
    return std::filesystem::path(overridden && *overridden ? overridden : CUBE_RESOURCE_DIR) / "detection";
}

std::optional<std::filesystem::path>
CubeGridDetection::URLOfModelInThisBundle(const std::string& resourceName,
                                          const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / (resourceName + resourceExtension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "Could not load " << resourceName << resourceExtension << " in the bundle resource\n";
        return std::nullopt;
    }
    return path;
}

CubeGridDetection::CubeGridDetection(const std::string& resourceName, const std::filesystem::path& directory)
    : m_name(resourceName) {
    const auto path = URLOfModelInThisBundle(resourceName, directory);
    if (!path)
        return;
    std::string error;
    if (auto parameters = GridDetectorParameters::load(*path, error))
        m_detector = std::make_unique<GridFaceDetector>(std::move(*parameters));
    else
        std::cerr << "Could not load " << resourceName << resourceExtension << ": " << error << '\n';
}

std::optional<DetectionOutput> CubeGridDetection::prediction(const BgraView& image,
                                                             std::optional<double> iouThreshold,
                                                             std::optional<double> confidenceThreshold,
                                                             std::string& error) {
    if (!m_detector) {
        error = m_name + " has no model";
        return std::nullopt;
    }
    return m_detector->prediction(image, iouThreshold, confidenceThreshold, error);
}

} // namespace vision
