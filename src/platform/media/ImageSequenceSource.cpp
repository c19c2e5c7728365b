/*
 * Loads a folder's picture files for the base class to play; a returned text makes setup() fail
 * with that message.
 */
#include "platform/media/ImageSequenceSource.h"

#include "platform/media/QImageFrames.h"

#include <QDir>
#include <QImageReader>

namespace media {

ImageSequenceSource::ImageSequenceSource(std::filesystem::path folder, int holdFrames)
    : PictureSequenceSource(holdFrames), m_folder(std::move(folder)) {}

std::optional<std::string> ImageSequenceSource::loadPictures(std::vector<Picture>& out) {
    const QDir dir(QString::fromStdString(m_folder.string()));
    if (!dir.exists()) {
        return "The folder " + m_folder.string() + " does not exist";
    }
    // Names sort as text, so "10.png" comes before "2.png"; numbered files need leading zeros to
    // play in number order.
    const QStringList files =
        dir.entryList({"*.png", "*.jpg", "*.jpeg", "*.bmp"}, QDir::Files | QDir::Readable, QDir::Name);
    if (files.isEmpty()) {
        return "The folder " + m_folder.string() + " holds no pictures";
    }
    for (const QString& name : files) {
        QImageReader reader(dir.filePath(name));
        const QImage image = reader.read();
        // One unreadable file fails the whole load. The pictures already added to `out` do no
        // harm, as setup() passes a local list and drops it on an error.
        if (image.isNull()) {
            return "The picture " + dir.filePath(name).toStdString() +
                   " could not be read: " + reader.errorString().toStdString();
        }
        out.push_back({std::make_shared<const vision::BgraImage>(bgraImageFromQImage(image))});
    }
    return std::nullopt;
}

} // namespace media
