/*
 * Loads a named detector file and runs its face detector on pictures. The constructor finds the
 * file, parses its parameters and builds the detector; prediction then forwards to it. A failed
 * load is logged and leaves the object without a detector, which prediction reports as an error.
 */
#include "platform/vision/CubeGridDetection.h"

#include <QFile>
#include <iostream>
#include <mutex>

// Outside any namespace: the resource initialiser must be declared at global scope.
static void loadBuiltInDetectors() {
    // call_once lets several threads ask for detectors at once; the registration still runs a
    // single time.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(detection); });
}

namespace vision {
namespace {
const char* const resourceExtension = ".detector";
}

std::optional<std::string> CubeGridDetection::URLOfModelInThisBundle(const std::string& resourceName,
                                                                     const std::string& folder) {
    // The compiled-in files must be registered before QFile can find them.
    loadBuiltInDetectors();
    const std::string path = folder + "/" + resourceName + resourceExtension;
    if (!QFile::exists(QString::fromStdString(path))) {
        std::cerr << "Could not load " << resourceName << resourceExtension << " in the bundle resource\n";
        return std::nullopt;
    }
    return path;
}

CubeGridDetection::CubeGridDetection(const std::string& resourceName, const std::string& folder)
    : m_name(resourceName) {
    const auto path = URLOfModelInThisBundle(resourceName, folder);
    // m_detector stays null here, as it does when parsing fails; the constructor does not throw
    // for either.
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
