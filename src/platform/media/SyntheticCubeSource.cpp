#include "platform/media/SyntheticCubeSource.h"

namespace media {

SyntheticCubeSource::SyntheticCubeSource(std::vector<std::vector<SyntheticScene>> pictures, int holdFrames)
    : PictureSequenceSource(holdFrames), m_pictures(std::move(pictures)) {}

std::optional<std::string> SyntheticCubeSource::loadPictures(std::vector<Picture>& out) {
    for (const auto& scenes : m_pictures) {
        Picture picture;
        for (const SyntheticScene& scene : scenes) {
            picture.push_back(std::make_shared<const vision::BgraImage>(renderSyntheticFrame(scene).image));
        }
        out.push_back(std::move(picture));
    }
    return std::nullopt;
}

} // namespace media
