#include "platform/ui/Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// One box pass along rows (or columns, through the strides) of premultiplied ARGB pixels.
void boxPass(std::vector<quint32>& pixels, int length, int lines, int step, int lineStep, int half) {
    std::vector<quint32> line(static_cast<std::size_t>(length));
    const int window = 2 * half + 1;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i) {
            line[i] = pixels[static_cast<std::size_t>(l * lineStep + i * step)];
        }
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) {
                return;
            }
            const quint32 p = line[static_cast<std::size_t>(i)];
            for (int c = 0; c < 4; ++c) {
                sum[c] += sign * static_cast<int>((p >> (8 * c)) & 0xff);
            }
        };
        for (int i = -half; i <= half; ++i) {
            add(i, 1);
        }
        for (int i = 0; i < length; ++i) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c) {
                out |= static_cast<quint32>(std::clamp(sum[c] / window, 0, 255)) << (8 * c);
            }
            pixels[static_cast<std::size_t>(l * lineStep + i * step)] = out;
            add(i - half, -1);
            add(i + half + 1, 1);
        }
    }
}

} // namespace

QImage blurred(const QImage& image, double radius) {
    QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, w, h, 1, w, half);
        boxPass(pixels, h, w, w, 1, half);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(src.devicePixelRatio());
    for (int y = 0; y < h; ++y) {
        std::copy_n(pixels.begin() + y * w, w, reinterpret_cast<quint32*>(out.scanLine(y)));
    }
    return out;
}

} // namespace ui
