#pragma once

#include "platform/media/PictureSequenceSource.h"

#include <filesystem>

namespace media {

// The pictures of a folder (PNG, JPEG or BMP files) in name order, as a camera would see them. Set-up
// fails when the folder holds none or a picture cannot be read, naming the folder or the file.
class ImageSequenceSource final : public PictureSequenceSource {
public:
    ImageSequenceSource(std::filesystem::path folder, int holdFrames);

protected:
    std::optional<std::string> loadPictures(std::vector<Picture>& out) override;

private:
    std::filesystem::path m_folder;
};

} // namespace media
