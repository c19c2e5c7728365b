#pragma once

#include "platform/media/PictureSequenceSource.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"

namespace media {

// Synthetic camera frames of a cube with known stickers: each picture of the sequence is a few scenes
// (the cube in a hand, a moment apart), each drawn once. A scene without a cube stands for the moments
// before the cube is held up.
class SyntheticCubeSource final : public PictureSequenceSource {
public:
    SyntheticCubeSource(std::vector<std::vector<SyntheticScene>> pictures, int holdFrames);

protected:
    std::optional<std::string> loadPictures(std::vector<Picture>& out) override;

private:
    std::vector<std::vector<SyntheticScene>> m_pictures;
};

} // namespace media
