#pragma once

#include "platform/media/PictureSequenceSource.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"

namespace media {

// Synthetic camera frames of a cube with known stickers: each scene is drawn once and shown as a picture
// of the sequence. A scene without a cube stands for the moments before the cube is held up.
class SyntheticCubeSource final : public PictureSequenceSource {
public:
    SyntheticCubeSource(std::vector<SyntheticScene> scenes, int holdFrames);

protected:
    std::optional<std::string>
    loadPictures(std::vector<std::shared_ptr<const vision::BgraImage>>& out) override;

private:
    std::vector<SyntheticScene> m_scenes;
};

} // namespace media
