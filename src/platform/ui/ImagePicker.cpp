/*
 * Asks the player for a picture through a file dialog or a replacement chooser, then gives the
 * delegate the decoded picture, the reason it could not be read, or a cancel. present() hands over
 * a callback that posts the answer to the main loop, where finish() takes it up. The callback
 * holds the picker weakly, so an answer that comes after the picker or its delegate has gone is
 * dropped.
 */
#include "platform/ui/ImagePicker.h"

#include "platform/foundation/FileChecks.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QStringList>

namespace ui {

namespace {

// Room for the largest picture that is read at full size, as 32-bit pixels.
constexpr int allocationLimitMB = 512;

// One slot for the whole process, returned by reference so that setChooser() can write it; while
// it is empty, present() opens the file dialog.
ImagePicker::Chooser& chooserOverride() {
    static ImagePicker::Chooser chooser;
    return chooser;
}

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // Drawings are not pictures: an SVG would be rendered at whatever size it asks for.
        if (format != "svg" && format != "svgz") {
            patterns << "*." + QString::fromLatin1(format);
        }
    }
    return QString::fromStdString(foundation::localized("Pictures")) + " (" + patterns.join(' ') + ")";
}

void openFileDialog(std::function<void(std::optional<std::string>)> done) {
    auto* dialog =
        new QFileDialog(nullptr, QString::fromStdString(foundation::localized("Choose a picture")),
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictureFilter());
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Both connections share one callback, and std::exchange empties it on first use, so it runs
    // once. This relies on fileSelected coming before finished: the finished that follows a choice
    // then finds nothing left to call.
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    QObject::connect(dialog, &QFileDialog::fileSelected, [answer](const QString& file) {
        if (auto reply = std::exchange(*answer, {})) {
            reply(file.toStdString());
        }
    });
    QObject::connect(dialog, &QDialog::finished, [answer](int) {
        if (auto reply = std::exchange(*answer, {})) {
            reply(std::nullopt);
        }
    });
    dialog->show();
}

} // namespace

void ImagePicker::setChooser(Chooser chooser) {
    chooserOverride() = std::move(chooser);
}

void ImagePicker::present() {
    if (m_presented) {
        return;
    }
    m_presented = true;
    std::weak_ptr<ImagePicker> weak = weak_from_this();
    auto done = [weak](std::optional<std::string> path) {
        foundation::RunLoop::main().post([weak, path = std::move(path)]() mutable {
            if (const auto self = weak.lock()) {
                self->finish(std::move(path));
            }
        });
    };
    if (chooserOverride()) {
        chooserOverride()(std::move(done));
    } else {
        openFileDialog(std::move(done));
    }
}

void ImagePicker::finish(std::optional<std::string> path) {
    // Cleared before the delegate is told, so that the delegate can call present() again from its
    // callback.
    m_presented = false;
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    if (!path) {
        delegate->imagePickerDidCancel(*this);
        return;
    }
    delegate->imagePickerDidFinishPicking(*this, readPicture(*path, m_maximumPictureSide));
}

PickedImage ImagePicker::readPicture(const std::string& path, int maximumSide) {
    PickedImage picked;
    if (auto problem = foundation::regularFileProblem(path)) {
        picked.problem = *problem;
        return picked;
    }
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    // 100,000,000 pixels at 4 bytes take about 381 MB, which fits in this limit.
    reader.setAllocationLimit(allocationLimitMB);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        picked.problem = "not a picture that can be read (" + reader.errorString().toStdString() + ")";
        return picked;
    }
    // Widened before multiplying, because 50000 x 50000 is 2,500,000,000, more than a 32-bit int
    // holds.
    if (static_cast<long long>(size.width()) * size.height() > maximumPixels) {
        picked.problem = "the picture is too large (" + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()) + " pixels)";
        return picked;
    }
    // Shrinks but does not enlarge: with a maximum of 1000, a 4000 x 3000 picture is read as 1000
    // x 750.
    if (maximumSide > 0 && std::max(size.width(), size.height()) > maximumSide) {
        reader.setScaledSize(size.scaled(maximumSide, maximumSide, Qt::KeepAspectRatio));
    }
    // Passed on rather than applied, as QImageReader leaves the picture unturned unless
    // auto-transform is switched on.
    picked.orientation = reader.transformation();
    picked.originalImage = reader.read();
    if (picked.originalImage.isNull()) {
        picked.problem = "not a picture that can be read (" + reader.errorString().toStdString() + ")";
    }
    return picked;
}

} // namespace ui
