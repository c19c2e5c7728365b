/*
 * Turns lists of scenes into picture sequences by way of stored drawing functions. Both
 * constructors wrap each scene with its renderer in the same function type, so loadPictures need
 * not know which renderer is in use.
 */
#include "platform/media/SyntheticCubeSource.h"

#include "platform/media/synthetic/HandHeldFrame.h"

namespace media {

namespace {

template <typename Scene, typename Render>
auto drawings(const std::vector<std::vector<Scene>>& pictures, Render render) {
    std::vector<std::vector<std::function<vision::BgraImage()>>> out;
    for (const auto& scenes : pictures) {
        auto& picture = out.emplace_back();
        for (const Scene& scene : scenes) {
            // The scene is captured by value, so the caller's lists need not outlive the
            // constructor. Only the image is kept from the renderer's result.
            picture.push_back([scene, render] { return render(scene).image; });
        }
    }
    return out;
}

} // namespace

SyntheticCubeSource::SyntheticCubeSource(const std::vector<std::vector<SyntheticScene>>& pictures,
                                         int holdFrames)
    : PictureSequenceSource(holdFrames), m_pictures(drawings(pictures, renderSyntheticFrame)) {}

SyntheticCubeSource::SyntheticCubeSource(const std::vector<std::vector<HandHeldScene>>& pictures,
                                         int holdFrames)
    : PictureSequenceSource(holdFrames), m_pictures(drawings(pictures, renderHandHeldFrame)) {}

std::optional<std::string> SyntheticCubeSource::loadPictures(std::vector<Picture>& out) {
    for (const auto& drawings : m_pictures) {
        Picture picture;
        for (const Drawing& draw : drawings) {
            // Rendering happens here, not in the constructor, and the finished pixels are shared
            // from then on.
            picture.push_back(std::make_shared<const vision::BgraImage>(draw()));
        }
        out.push_back(std::move(picture));
    }
    return std::nullopt;
}

} // namespace media
