/*
 * Blurs an image with sliding box averages, so the work per pixel does not grow with the radius.
 * The image is copied into a packed buffer, smoothed there in place along rows and columns, and
 * copied out to a new image. One scratch line serves every pass.
 */
#include "platform/ui/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui {

namespace {

// One box pass along rows (or columns, through the strides) of premultiplied ARGB pixels; pixels past the
// ends count as transparent. The four channels are summed side by side, and the division by the window is
// a multiplication by its fixed-point inverse, exact for every sum a window this size can reach.
void boxPass(std::vector<quint32>& pixels, std::vector<quint32>& line, int length, int lines, int step,
             int lineStep, int half) {
    const std::uint64_t window = 2 * static_cast<std::uint64_t>(half) + 1;
    // Rounding the inverse up keeps solid areas solid: for a window of 3 it is 1431655766, and a
    // full sum of 765 gives 255, where 1431655765 would give 254.
    const std::uint64_t inverse = (std::uint64_t{1} << 32) / window + 1;
    line.resize(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        quint32* const out = pixels.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
        // The output overwrites the pixels it is computed from, so the sums read from this copy.
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = out[static_cast<std::ptrdiff_t>(i) * step];
        }
        std::uint64_t sum[4] = {0, 0, 0, 0};
        auto add = [&](quint32 p) {
            sum[0] += p & 0xff;
            sum[1] += (p >> 8) & 0xff;
            sum[2] += (p >> 16) & 0xff;
            sum[3] += p >> 24;
        };
        auto remove = [&](quint32 p) {
            sum[0] -= p & 0xff;
            sum[1] -= (p >> 8) & 0xff;
            sum[2] -= (p >> 16) & 0xff;
            sum[3] -= p >> 24;
        };
        // The window of pixel 0 reaches from 0 to half, cut short when the line is shorter than
        // that.
        for (int i = 0; i <= std::min(half, length - 1); ++i) {
            add(line[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < length; ++i) {
            out[static_cast<std::ptrdiff_t>(i) * step] = static_cast<quint32>((sum[0] * inverse) >> 32) |
                                                         static_cast<quint32>((sum[1] * inverse) >> 32) << 8 |
                                                         static_cast<quint32>((sum[2] * inverse) >> 32)
                                                             << 16 |
                                                         static_cast<quint32>((sum[3] * inverse) >> 32) << 24;
            // Slides the window from i to i + 1. The divisor stays the full window at the ends, so
            // with half 1 an opaque edge pixel gets 510 / 3 = 170.
            if (i - half >= 0) {
                remove(line[static_cast<std::size_t>(i - half)]);
            }
            if (i + half + 1 < length) {
                add(line[static_cast<std::size_t>(i + half + 1)]);
            }
        }
    }
}

} // namespace

QImage blurred(const QImage& image, double radius) {
    QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A radius of 6 gives half 3, a window of 7 pixels. A radius below 1 rounds to 0 and returns
    // the converted image unblurred.
    const int half = std::max(0, static_cast<int>(std::lround(radius / 2.0)));
    if (half == 0 || src.isNull()) {
        return src;
    }
    const int w = src.width();
    const int h = src.height();
    std::vector<quint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::copy_n(reinterpret_cast<const quint32*>(src.constScanLine(y)), w, pixels.begin() + y * w);
    }
    std::vector<quint32> line;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows step by 1 and start w apart; columns step by w and start 1 apart.
        boxPass(pixels, line, w, h, 1, w, half);
        boxPass(pixels, line, h, w, w, 1, half);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(src.devicePixelRatio());
    for (int y = 0; y < h; ++y) {
        std::copy_n(pixels.begin() + y * w, w, reinterpret_cast<quint32*>(out.scanLine(y)));
    }
    return out;
}

} // namespace ui
