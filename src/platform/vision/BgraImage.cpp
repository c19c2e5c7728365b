/*
 * Allocates a zero-filled BGRA picture, refusing negative sizes before the casts to size_t make
 * them huge.
 */
#include "platform/vision/BgraImage.h"

#include <stdexcept>

namespace vision {

BgraImage::BgraImage(int width, int height) : m_width(width), m_height(height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("BgraImage: negative size");
    m_pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
}

} // namespace vision
