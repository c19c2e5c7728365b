#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/media/FrameSource.h"

#include <memory>
#include <optional>
#include <vector>

namespace media {

// Pictures shown to the camera one after another: each is delivered as `holdFrames` frames at 30 frames a
// second on the main loop, and the last one stays in view until the source stops, as a cube held still
// would. A picture is one image, or a few taken a moment apart (a cube in a hand trembles a little),
// shown in turn frame by frame. Stopping and starting again goes on from where it was.
class PictureSequenceSource : public FrameSource {
public:
    static constexpr double frameInterval = 1.0 / 30.0;
    using Picture = std::vector<std::shared_ptr<const vision::BgraImage>>;

    // Throws std::invalid_argument for a hold below 1.
    explicit PictureSequenceSource(int holdFrames);
    ~PictureSequenceSource() override;

    std::optional<std::string> setup() override;
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_timer.isActive(); }

    int pictureCount() const { return int(m_pictures.size()); }
    // The picture the next frame shows.
    int currentPicture() const;
    // The sequence goes no further than picture `index` (it stays in view, its scenes in turn) until a
    // later one is allowed; the next picture is then shown for all its frames. A player who turns the
    // cube only when the screen asks. Without a call every picture is shown for its frames.
    void showNoFurtherThan(int index);

protected:
    // The pictures in the order they are shown, or why there are none to show.
    virtual std::optional<std::string> loadPictures(std::vector<Picture>& out) = 0;

private:
    void deliverNext();

    int m_holdFrames;
    std::vector<Picture> m_pictures;
    long m_framesDelivered{0};
    std::optional<int> m_furthest;
    foundation::TimerHandle m_timer;
};

} // namespace media
