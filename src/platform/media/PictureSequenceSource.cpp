/*
 * Plays loaded pictures as camera frames from a repeating main-loop timer. The count of delivered
 * frames decides both the picture and the image within it. stop() leaves that count alone and a
 * successful setup() resets it; start() does nothing until there are pictures.
 */
#include "platform/media/PictureSequenceSource.h"

#include <algorithm>
#include <stdexcept>

namespace media {

PictureSequenceSource::PictureSequenceSource(int holdFrames) : m_holdFrames(holdFrames) {
    if (holdFrames < 1) {
        throw std::invalid_argument("PictureSequenceSource: a picture is held for at least one frame");
    }
}

PictureSequenceSource::~PictureSequenceSource() {
    // The repeating task captures a bare `this`, so it must not fire after destruction.
    m_timer.cancel();
}

std::optional<std::string> PictureSequenceSource::setup() {
    std::vector<Picture> pictures;
    if (auto error = loadPictures(pictures)) {
        return error;
    }
    // deliverNext() takes a remainder by the picture's size, which must not be zero.
    std::erase_if(pictures, [](const Picture& picture) { return picture.empty(); });
    if (pictures.empty()) {
        return std::string("No pictures to show");
    }
    m_pictures = std::move(pictures);
    m_framesDelivered = 0;
    return std::nullopt;
}

int PictureSequenceSource::currentPicture() const {
    // With a hold of 3, counts 0 to 2 give picture 0 and count 3 gives picture 1.
    long index = m_framesDelivered / m_holdFrames;
    if (m_furthest) {
        index = std::min<long>(index, *m_furthest);
    }
    return int(std::min<long>(index, long(m_pictures.size()) - 1));
}

void PictureSequenceSource::showNoFurtherThan(int index) {
    if (m_furthest && index > *m_furthest) {
        // The count runs on while a picture is held at the limit. With a hold of 30, limit 0 and
        // 100 frames delivered it drops back to 30, the first frame of picture 1.
        m_framesDelivered = std::min(m_framesDelivered, long(*m_furthest + 1) * m_holdFrames);
    }
    m_furthest = index;
}

void PictureSequenceSource::start() {
    if (m_pictures.empty() || m_timer.isActive()) {
        return;
    }
    m_timer = foundation::RunLoop::main().repeat(frameInterval, [this] { deliverNext(); });
}

void PictureSequenceSource::stop() {
    m_timer.cancel();
}

void PictureSequenceSource::deliverNext() {
    const Picture& picture = m_pictures[std::size_t(currentPicture())];
    const auto& image = picture[std::size_t(m_framesDelivered) % picture.size()];
    ++m_framesDelivered;
    deliver({image, foundation::RunLoop::main().now()});
}

} // namespace media
