#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vision {

// A read-only view of 32-bit pixels, bytes in blue, green, red, alpha order, rows `stride` bytes apart.
struct BgraView {
    const std::uint8_t* data{nullptr};
    int width{0};
    int height{0};
    std::size_t stride{0};

    const std::uint8_t* pixel(int x, int y) const {
        return data + std::size_t(y) * stride + std::size_t(x) * 4;
    }
};

// An owned BGRA picture with tightly packed rows.
class BgraImage {
public:
    BgraImage() = default;
    BgraImage(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::size_t stride() const { return std::size_t(m_width) * 4; }
    std::uint8_t* data() { return m_pixels.data(); }
    const std::uint8_t* data() const { return m_pixels.data(); }
    BgraView view() const { return {m_pixels.data(), m_width, m_height, stride()}; }

private:
    int m_width{0};
    int m_height{0};
    std::vector<std::uint8_t> m_pixels;
};

} // namespace vision
