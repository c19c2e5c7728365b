// Draws the picture folders the scanning tests read as a camera would: one folder per order, six
// pictures of a scrambled cube held face-on in both hands in a room, as the scanning screen's hints ask
// (face 0 first, then its right neighbour, its opposite, its left neighbour, its top and its bottom),
// 640 x 360 JPEGs, and the facelet string of the cube as the scan leaves it. Run by hand when the
// fixtures must change.
// Usage: scan-fixtures OUTPUT_FOLDER
#include "platform/media/QImageFrames.h"
#include "platform/media/synthetic/HandHeldFrame.h"
#include "recognition/SyntheticScan.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdio>

namespace {

// Seeds whose cubes are scrambled well; one per order.
constexpr std::array<std::pair<int, std::uint64_t>, 3> fixtures{{{2, 21}, {3, 31}, {4, 41}}};

bool writeFolder(const QDir& root, int order, std::uint64_t seed) {
    const QString name = QString("scan-%1x%1").arg(order);
    if (!root.mkpath(name)) {
        return false;
    }
    const QDir folder(root.filePath(name));
    recognition::SyntheticScan scan = recognition::syntheticScan(order, seed, false);
    for (std::size_t i = 0; i < scan.pictures.size(); ++i) {
        // Half the webcam's picture: the same view, its blur in half as many pixels.
        media::HandHeldScene& scene = scan.pictures[i].front();
        scene.frameWidth = 640;
        scene.frameHeight = 360;
        scene.defocusPixels /= 2;
        scene.chromaticShift /= 2;
        const vision::BgraImage frame = media::renderHandHeldFrame(scene).image;
        const QImage picture = media::qImageView(frame).convertToFormat(QImage::Format_RGB32);
        if (!picture.save(folder.filePath(QString("face-%1.jpg").arg(i)), "JPEG", 75)) {
            return false;
        }
    }
    ZZCubeModel scanned = scan.pickedUp;
    recognition::scannedFaceLetters(scanned);
    QFile facelets(folder.filePath("facelets.txt"));
    if (!facelets.open(QIODevice::WriteOnly)) {
        return false;
    }
    facelets.write((scanned.convertCubeToFaceletsString() + "\n").c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: scan-fixtures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const auto& [order, seed] : fixtures) {
        if (!writeFolder(root, order, seed)) {
            std::fprintf(stderr, "scan-fixtures: cannot write the %dx%d pictures\n", order, order);
            return 1;
        }
    }
    return 0;
}
