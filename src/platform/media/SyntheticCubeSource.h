#pragma once

#include "platform/media/PictureSequenceSource.h"
#include "platform/media/synthetic/HandHeldScene.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"

#include <functional>

namespace media {

// Synthetic camera frames of a cube with known stickers, drawn by either renderer: each picture of the
// sequence is a few scenes (the cube in a hand, a moment apart), each drawn once when the source is set
// up. A scene without a cube stands for the moments before the cube is held up.
class SyntheticCubeSource final : public PictureSequenceSource {
public:
    SyntheticCubeSource(const std::vector<std::vector<SyntheticScene>>& pictures, int holdFrames);
    SyntheticCubeSource(const std::vector<std::vector<HandHeldScene>>& pictures, int holdFrames);

protected:
    std::optional<std::string> loadPictures(std::vector<Picture>& out) override;

private:
    using Drawing = std::function<vision::BgraImage()>;
    std::vector<std::vector<Drawing>> m_pictures;
};

} // namespace media
