#pragma once

#include "platform/vision/BgraImage.h"

#include <QImage>
#include <optional>

class QVideoFrame;

// Camera and file pictures to and from the BGRA pictures the scan reads. Every conversion keeps the
// picture as it was taken: nothing is mirrored or turned, whatever the source's display hints say.
namespace media {

// A copy in blue, green, red, alpha byte order (any QImage format).
vision::BgraImage bgraImageFromQImage(const QImage& image);

// A copy of a video frame in that order, from whatever pixel format the camera delivers (BGRA, RGBA,
// YUYV, NV12, MJPEG decoded by the backend, ...); nullopt for an invalid frame or a format that cannot be
// converted.
std::optional<vision::BgraImage> bgraImageFromVideoFrame(const QVideoFrame& frame);

// A QImage over the picture's pixels (no copy): valid while the picture lives and is not changed.
QImage qImageView(const vision::BgraImage& image);

} // namespace media
