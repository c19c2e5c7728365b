#include "platform/media/SyntheticCubeSource.h"

namespace media {

SyntheticCubeSource::SyntheticCubeSource(std::vector<SyntheticScene> scenes, int holdFrames)
    : PictureSequenceSource(holdFrames), m_scenes(std::move(scenes)) {}

std::optional<std::string>
SyntheticCubeSource::loadPictures(std::vector<std::shared_ptr<const vision::BgraImage>>& out) {
    if (m_scenes.empty()) {
        return std::string("No synthetic scenes to show");
    }
    for (const SyntheticScene& scene : m_scenes) {
        out.push_back(std::make_shared<const vision::BgraImage>(renderSyntheticFrame(scene).image));
    }
    return std::nullopt;
}

} // namespace media
