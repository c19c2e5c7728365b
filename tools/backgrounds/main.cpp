// Draws the preset background pictures into resources/backgrounds and the custom-picture fixture into
// tests/data (run by hand when they change): backgrounds REPOSITORY_ROOT
//
// Every picture is drawn from integer hashes, so the same program writes the same files. One preset is
// stored turned on its side with an EXIF orientation tag, as a phone photo is, so that the game's upright
// redraw is exercised by a shipped picture.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int W = 720;
constexpr int H = 1280;

// Mixes a grid point and a seed into 32 bits. The arithmetic is unsigned so that overflow wraps in
// a defined way and negative coordinates work too. Changing a constant here changes every preset
// picture.
uint32_t hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 24 bits and divides by 2^24, so the result lies in [0, 1): 0x800000 gives 0.5, and
// 1 itself is not reached.
double unit(uint32_t h) {
    return (h & 0xFFFFFF) / double(0x1000000);
}

// An ease curve for t in 0..1 with zero slope at both ends, which keeps noise cells from showing
// creases where they meet; 0.25 becomes 0.15625.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

double valueNoise(double x, double y, uint32_t seed) {
    // floor, not a plain cast, keeps the fraction in 0..1 for negative input too: -0.25 falls in
    // cell -1 with fraction 0.75.
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = smooth(x - ix);
    const double fy = smooth(y - iy);
    const double a = unit(hash(ix, iy, seed));
    const double b = unit(hash(ix + 1, iy, seed));
    const double c = unit(hash(ix, iy + 1, seed));
    const double d = unit(hash(ix + 1, iy + 1, seed));
    // Blends along x on the cell's upper and lower edges, then along y between the two, so the
    // result stays within the range of the four corner values.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Sums octaves of noise, each with about twice the frequency and half the weight of the one
// before, and its own seed. Dividing by the summed weights (0.96875 for five octaves) brings the
// result back to the 0..1 range; octaves must be at least 1, or this is 0 / 0.
double fbm(double x, double y, uint32_t seed, int octaves = 5) {
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + i);
        norm += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / norm;
}

// t = 0 gives a and t = 1 gives b, and clamping keeps the result between them. Alpha is not
// carried over: the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QImage perPixel(const std::function<QColor(int x, int y)>& shade) {
    QImage image(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        // RGB32 holds one 32-bit QRgb per pixel, so a row can be written directly as an array of
        // them.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            line[x] = shade(x, y).rgb();
        }
    }
    return image;
}

// A clear evening: deep blue above, a warm band over a range of dark mountains, stars.
QImage dusk() {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor(8, 12, 38));
    sky.setColorAt(0.45, QColor(40, 34, 92));
    sky.setColorAt(0.72, QColor(150, 70, 110));
    sky.setColorAt(0.86, QColor(245, 150, 96));
    sky.setColorAt(1.0, QColor(255, 200, 130));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 420; ++i) {
        // The second hash argument picks an independent random value for the same star: 1 for x, 2
        // for height, 3 for size, 4 for brightness.
        const double x = unit(hash(i, 1, 7)) * W;
        // The power crowds the stars towards the top: a random 0.5 becomes 0.33, so y is about 296
        // instead of 448. None lies below 0.7 H, and the alpha fades with y as well.
        const double y = std::pow(unit(hash(i, 2, 7)), 1.6) * H * 0.7;
        const double r = 0.4 + 1.3 * std::pow(unit(hash(i, 3, 7)), 3);
        const int alpha = static_cast<int>(255 * (0.35 + 0.65 * unit(hash(i, 4, 7))) * (1 - y / (H * 0.8)));
        // This also holds for the ridges drawn after the loop, which would otherwise get an
        // outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 235, std::clamp(alpha, 0, 255)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // Back to front: layer 1 sits lower and darker and is painted over layer 0. With noise in
    // 0..1, layer 0 runs from 78 pixels below its base line to 182 above it.
    for (int layer = 0; layer < 2; ++layer) {
        QPainterPath ridge;
        const double base = H * (0.86 + 0.05 * layer);
        ridge.moveTo(0, H);
        for (int x = 0; x <= W; x += 4) {
            const double n = fbm(x / 180.0, layer * 10.0, 31 + layer, 4);
            ridge.lineTo(x, base - (n - 0.3) * (layer == 0 ? 260 : 160));
        }
        ridge.lineTo(W, H);
        ridge.closeSubpath();
        p.setBrush(layer == 0 ? QColor(52, 36, 70) : QColor(22, 16, 34));
        p.drawPath(ridge);
    }
    return image;
}

// Planks of warm wood with their grain and the dark seams between them.
QImage wood() {
    constexpr int plank = 180;
    const QColor light(214, 160, 104);
    const QColor dark(132, 78, 40);
    return perPixel([&](int x, int y) {
        const int column = x / plank;
        const double px = x - column * plank;
        // Shifts each of the four planks by its own distance along the grain, so that the pattern
        // does not run on across a seam.
        const double offset = unit(hash(column, 0, 11)) * 4000;
        const double wobble = fbm((y + offset) / 260.0, column * 3.1, 17, 4) * 18.0;
        // Undistorted, the sine would repeat about every 47 pixels across the plank (7.5 times 2
        // pi); the wobble and the second noise bend those straight stripes into grain.
        const double rings =
            std::sin((px + wobble * 3.0) / 7.5 + fbm((y + offset) / 90.0, px / 60.0, 23, 3) * 4.0);
        const double grain = 0.5 + 0.5 * rings;
        const double fine = fbm(px / 3.0, (y + offset) / 40.0, 29, 3);
        QColor c = mix(dark, light, 0.25 + 0.55 * grain + 0.2 * (fine - 0.5));
        // Distance to the nearer plank edge, 0 at both px 0 and px 179. Pixels at distance 0, 1
        // and 2 are darkened, the middle one keeping 40 percent of its wood colour.
        const double seam = std::min(px, plank - 1 - px);
        if (seam < 2.5) {
            c = mix(QColor(60, 34, 18), c, seam / 2.5);
        }
        return c;
    });
}

// Pale marble with soft grey-blue veins.
QImage marble() {
    const QColor stone(238, 236, 231);
    const QColor vein(112, 120, 136);
    return perPixel([&](int x, int y) {
        const double turbulence = fbm(x / 220.0, y / 220.0, 41, 6);
        // The sine crosses zero along lines that the turbulence bends, and those zero lines become
        // the veins.
        const double v = std::abs(std::sin(x * 0.006 + y * 0.011 + turbulence * 9.0));
        const double fine = std::abs(std::sin(x * 0.02 - y * 0.008 + fbm(x / 90.0, y / 90.0, 47, 5) * 7.0));
        const double clouds = fbm(x / 400.0, y / 400.0, 53, 3);
        QColor c = mix(stone, QColor(214, 212, 210), clouds * 0.8);
        // The small exponent keeps a vein narrow: v = 0.5 still gives 0.88 stone, while v = 0.01
        // gives 0.44. The exponent of 0.08 below makes the second set fainter still.
        c = mix(vein, c, std::pow(v, 0.18));
        return mix(QColor(150, 150, 160), c, std::pow(fine, 0.08));
    });
}

// Out-of-focus lights on a dark teal ground.
QImage bokeh() {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, W, H);
    ground.setColorAt(0.0, QColor(10, 52, 64));
    ground.setColorAt(1.0, QColor(4, 12, 24));
    p.fillRect(image.rect(), ground);
    const QColor tones[] = {QColor(80, 220, 210), QColor(255, 196, 90), QColor(236, 96, 160),
                            QColor(140, 170, 255)};
    // Overlapping lights add up and brighten. This has to follow the ground's fill, because a new
    // QImage has uninitialised pixels and adding to those would give random colours.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const QPointF centre(unit(hash(i, 1, 61)) * W, unit(hash(i, 2, 61)) * H);
        // Squaring favours small lights within the range of 18 to 108 pixels: a random 0.5 gives
        // 40.5.
        const double r = 18 + 90 * std::pow(unit(hash(i, 3, 61)), 2);
        QColor tone = tones[hash(i, 4, 61) % 4];
        QRadialGradient glow(centre, r);
        const int a = static_cast<int>(40 + 70 * unit(hash(i, 5, 61)));
        tone.setAlpha(a);
        glow.setColorAt(0.0, tone);
        // The disc is even up to 80 percent of its radius and fades out over the last fifth.
        glow.setColorAt(0.8, tone);
        tone.setAlpha(0);
        glow.setColorAt(1.0, tone);
        p.setBrush(glow);
        p.drawEllipse(centre, r, r);
    }
    return image;
}

// Green hills fading into a morning haze under a low sun.
QImage hills() {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at 0.62 H; below that its last colour continues until the hills cover it.
    QLinearGradient sky(0, 0, 0, H * 0.62);
    sky.setColorAt(0.0, QColor(96, 150, 210));
    sky.setColorAt(0.7, QColor(200, 212, 220));
    sky.setColorAt(1.0, QColor(252, 216, 170));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(QPointF(W * 0.68, H * 0.5), 220);
    sun.setColorAt(0.0, QColor(255, 250, 225, 255));
    sun.setColorAt(0.12, QColor(255, 240, 200, 230));
    sun.setColorAt(1.0, QColor(255, 220, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(W * 0.68, H * 0.5), 220, 220);
    const QColor greens[] = {QColor(150, 178, 170), QColor(104, 150, 112), QColor(70, 124, 76),
                             QColor(40, 92, 52), QColor(24, 64, 36)};
    // Far to near: each hill is painted over the one before, with a lower base, taller and more
    // closely spaced swells and a darker green. The loop count must match the entries in greens.
    for (int layer = 0; layer < 5; ++layer) {
        QPainterPath hill;
        const double base = H * (0.55 + 0.09 * layer);
        hill.moveTo(0, H);
        // The step divides W evenly, so the last point falls exactly on the right edge; another
        // step could leave a slanted gap there.
        for (int x = 0; x <= W; x += 3) {
            const double n = fbm(x / (300.0 - 30 * layer), layer * 7.0, 71 + layer, 4);
            hill.lineTo(x, base - n * (120 + 30 * layer) + 40);
        }
        hill.lineTo(W, H);
        hill.closeSubpath();
        p.setBrush(greens[layer]);
        p.drawPath(hill);
    }
    return image;
}

QByteArray jpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    writer.write(image);
    return bytes;
}

// A JPEG of `shown` stored turned a quarter counter-clockwise with EXIF orientation 6 ("turn a quarter
// clockwise to show"), the way a phone stores a portrait photo. Qt's writer bakes rotations into the pixels,
// so the tag is written by hand, right after the start of the file.
QByteArray jpegOnItsSide(const QImage& shown, int quality) {
    // In Qt's downward y axis a negative angle turns counter-clockwise, so a 720 x 1280 picture is
    // stored as 1280 x 720.
    const QByteArray stored = jpeg(shown.transformed(QTransform().rotate(-90)), quality);
    const char exif[] = {'\xFF', '\xE1', 0,      34, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0,
                         1,      '\x01', '\x12', 0,  3,   0,   0,   0,   1, 0, 6,   0,   0, 0,  0, 0, 0};
    // The tag goes between the JPEG's two-byte start marker and the rest, leaving the compressed
    // picture untouched. The explicit length matters: the table contains zero bytes, at which a
    // plain C string would end.
    return stored.left(2) + QByteArray(exif, sizeof exif) + stored.mid(2);
}

// Replaces an existing file. A failed open leaves the stream in a failed state, so the one test
// after the write reports that too.
bool write(const std::filesystem::path& file, const QByteArray& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out) {
        std::fprintf(stderr, "backgrounds: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("%s %lld bytes\n", file.c_str(), static_cast<long long>(bytes.size()));
    return true;
}

// The custom-picture fixture: a 400 x 300 stored bitmap (orientation 6, so 300 x 400 shown) whose top
// left, as shown, is red and the rest a blue-to-green field, so that a test can see which way it stands.
QImage fixture() {
    QImage shown(300, 400, QImage::Format_RGB32);
    QPainter p(&shown);
    QLinearGradient field(0, 0, 300, 400);
    field.setColorAt(0.0, QColor(40, 90, 200));
    field.setColorAt(1.0, QColor(60, 190, 110));
    p.fillRect(shown.rect(), field);
    p.fillRect(QRect(0, 0, 80, 80), QColor(230, 30, 30));
    p.setPen(QPen(QColor(255, 255, 255), 6));
    // If this font is not installed, Qt substitutes another and the fixture's pixels change.
    p.setFont(QFont("DejaVu Sans", 44, QFont::Bold));
    p.drawText(QRect(0, 150, 300, 100), Qt::AlignCenter, "MINE");
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, which reads it; the program then needs
    // no display. The application object in turn is needed for the fixture's text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: backgrounds REPOSITORY_ROOT\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const std::filesystem::path presets = root / "resources" / "backgrounds";
    // Only the presets folder is created; tests/data must already exist under the root, or the
    // last write fails.
    std::filesystem::create_directories(presets);
    constexpr int quality = 86;
    // The chain stops at the first failure: later pictures are not even drawn, and files already
    // written stay.
    const bool ok =
        write(presets / "scene_background_3.jpeg", jpeg(dusk(), quality)) &&
        write(presets / "scene_background_1.jpg", jpeg(wood(), quality)) &&
        write(presets / "scene_background_2.jpeg", jpeg(marble(), quality)) &&
        write(presets / "scene_background_5.JPEG", jpegOnItsSide(bokeh(), quality)) &&
        write(presets / "scene_background_6.jpeg", jpeg(hills(), quality)) &&
        write(root / "tests" / "data" / "custom_background_exif6.jpg", jpegOnItsSide(fixture(), 92));
    return ok ? 0 : 1;
}
