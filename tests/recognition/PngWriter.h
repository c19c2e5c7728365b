#pragma once

#include "platform/vision/BgraImage.h"

#include <QImage>
#include <string>

// Saves a picture for a person to look at; tests also assert on its pixels.
inline bool writePng(const vision::BgraView& image, const std::string& path) {
    const QImage q(image.data, image.width, image.height, qsizetype(image.stride), QImage::Format_ARGB32);
    return q.save(QString::fromStdString(path));
}
