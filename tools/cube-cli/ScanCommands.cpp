/*
 * Runs the face detector on picture files and prints either the box it finds or the colours it
 * samples inside that box. Both commands follow the same path: parse the options, make sure the
 * order's detector is loaded, silence the scan log, then load, crop and scale the picture before
 * detecting. Results go to standard output and problems to standard error, so the output can be
 * read by another program. One command takes many pictures and carries on past unreadable ones;
 * the other takes exactly one.
 */
#include "ScanCommands.h"

#include "ScanOptions.h"
#include "platform/foundation/FileChecks.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"
#include "recognition/ScanLog.h"
#include "recognition/StickerSampling.h"

#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <iostream>

namespace {

// The picture upright (turned as its EXIF orientation says, as a phone photo needs), as the scanning screen
// would hand it to the detector: centre square scaled to the input. Or why there is none.
struct ModelInput {
    std::optional<vision::BgraImage> image;
    std::string problem;
};

// Fills exactly one of the two members: the image on success, or the reason for the failure.
ModelInput loadModelInput(const std::string& path) {
    if (auto problem = foundation::regularFileProblem(path))
        return {std::nullopt, std::move(*problem)};
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {std::nullopt, "not a picture that can be read (" + reader.errorString().toStdString() + ")"};
    // On a little-endian machine this format lies in memory as blue, green, red, alpha, the byte
    // order the view expects. Pictures arrive in many formats, so the conversion cannot be left
    // out.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The view only points at the pixels of the QImage, which therefore has to stay alive until
    // the scaling is done. The row length comes from Qt and is not computed from the width.
    const vision::BgraView view{image.constBits(), image.width(), image.height(),
                                std::size_t(image.bytesPerLine())};
    return {vision::centerCropAndScale(view), {}};
}

// Orders 2 and 3 have their own case; any other value gets the 4x4 detector.
const vision::CubeGridDetection& detectorOfOrder(int n) {
    using recognition::CubeDetectionHelper;
    switch (n) {
    case 2:
        return CubeDetectionHelper::sharedCube2x2Detection();
    case 3:
        return CubeDetectionHelper::sharedCube3x3Detection();
    default:
        return CubeDetectionHelper::sharedCube4x4Detection();
    }
}

// Whether the detector of order n is there; one that could not be loaded would only ever answer "none",
// so it is reported as the error it is.
bool detectorLoaded(std::string_view command, int n) {
    const vision::CubeGridDetection& detector = detectorOfOrder(n);
    if (!detector.loaded())
        std::cerr << "cube-cli " << command << ": the detector of order " << n << " (" << detector.name()
                  << ") could not be loaded\n";
    return detector.loaded();
}

// The scan's diagnostic lines would mix with the results on standard output.
struct QuietScanLog {
    // Tied to the object's lifetime, so the log comes back on every way out of a command, early
    // returns included.
    QuietScanLog() { recognition::setScanLogSink({}); }
    ~QuietScanLog() { recognition::resetScanLogSink(); }
};

} // namespace

int detectCommand(const CliArguments& arguments) {
    const auto options = parseScanOptions("detect", arguments, false);
    if (!options)
        return kExitBadCall;
    if (options->orders.size() != 1 || options->files.empty())
        return reportBadCall("detect", "usage: detect --order N IMAGE...");
    // Checked once before the loop, so a missing detector gives one error and not a "none" for
    // every picture.
    if (!detectorLoaded("detect", options->orders.front()))
        return kExitNoResult;
    QuietScanLog quiet;
    // Stays at 1 once any picture could not be read, even if later ones succeed. A picture without
    // a cube prints "none" and does not change it.
    int status = 0;
    for (const std::string& file : options->files) {
        const ModelInput input = loadModelInput(file);
        if (!input.image) {
            std::cerr << "cube-cli detect: cannot read image " << file << ": " << input.problem << '\n';
            status = kExitNoResult;
            continue;
        }
        const auto p = recognition::CubeDetectionHelper::predictCubeWithNumLayers(
            options->orders.front(), input.image->view(), {}, {});
        if (p)
            std::printf("%s %.4f %.4f %.4f %.4f %.4f\n", file.c_str(), p->x, p->y, p->width, p->height,
                        p->confidence);
        else
            std::printf("%s none\n", file.c_str());
    }
    return status;
}

int sampleCommand(const CliArguments& arguments) {
    const auto options = parseScanOptions("sample", arguments, false);
    if (!options)
        return kExitBadCall;
    // The output carries no file name or order, so exactly one of each is allowed.
    if (options->orders.size() != 1 || options->files.size() != 1)
        return reportBadCall("sample", "usage: sample --order N IMAGE");
    const int n = options->orders.front();
    if (!detectorLoaded("sample", n))
        return kExitNoResult;
    QuietScanLog quiet;
    const ModelInput input = loadModelInput(options->files.front());
    if (!input.image) {
        std::cerr << "cube-cli sample: cannot read image " << options->files.front() << ": " << input.problem
                  << '\n';
        return kExitNoResult;
    }
    const auto p = recognition::CubeDetectionHelper::predictCubeWithNumLayers(n, input.image->view(), {}, {});
    // Sampling needs the box, so it is skipped without one. A missing box and a failed sampling
    // then share the error below.
    const auto colours = p ? recognition::sampleGridColors(input.image->view(), n, *p) : std::nullopt;
    if (!colours) {
        std::cerr << "cube-cli sample: no cube face of order " << n << " found in " << options->files.front()
                  << '\n';
        return kExitNoResult;
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // The colours are stored row by row: in order 3, row 1 and column 2 give index 5.
            const auto i = std::size_t(r * n + c);
            // Prints one line per row of stickers, with a space between stickers and commas
            // between red, green and blue.
            std::printf("%s%.3f,%.3f,%.3f", c ? " " : "", colours->reds[i], colours->greens[i],
                        colours->blues[i]);
        }
        std::printf("\n");
    }
    return 0;
}
