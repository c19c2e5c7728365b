#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class ImagePicker;

// What the picker hands back: the picture as it is stored and how it is to be shown (a phone photo is
// often stored on its side), or, when there is no picture, why.
struct PickedImage {
    QImage originalImage;
    QImageIOHandler::Transformations orientation{QImageIOHandler::TransformationNone};
    std::string problem;
};

class ImagePickerDelegate {
public:
    virtual ~ImagePickerDelegate() = default;
    // The player chose a file; `picked` has a null picture when it could not be read.
    virtual void imagePickerDidFinishPicking(ImagePicker& picker, const PickedImage& picked) = 0;
    virtual void imagePickerDidCancel(ImagePicker& picker) = 0;
};

// Lets the player choose one picture. On the desktop the photo library is a file dialog (the desktop's own
// where it offers one) filtered to pictures and opening in the Pictures folder. The answer reaches the
// delegate, held weakly, on the main loop once the dialog has closed.
class ImagePicker : public std::enable_shared_from_this<ImagePicker> {
public:
    // Pictures of more pixels than this are refused unread: decoding one would take gigabytes.
    static constexpr long long maximumPixels = 100'000'000;

    // Shows a chooser and calls `done` with the chosen file, or nothing when the player cancelled.
    using Chooser = std::function<void(std::function<void(std::optional<std::string> path)> done)>;

    void setDelegate(std::weak_ptr<ImagePickerDelegate> delegate) { m_delegate = std::move(delegate); }
    // Pictures larger than this on their longer side are read scaled down to it (0: read at full size).
    void setMaximumPictureSide(int side) { m_maximumPictureSide = side; }
    bool isPresented() const { return m_presented; }
    // Opens the chooser; a second call while it is open does nothing.
    void present();

    // Reads a picture file as the picker hands it back.
    static PickedImage readPicture(const std::string& path, int maximumSide = 0);
    // Replaces the file dialog (tests and tools feed files through the same path); empty restores it.
    static void setChooser(Chooser chooser);

private:
    void finish(std::optional<std::string> path);

    std::weak_ptr<ImagePickerDelegate> m_delegate;
    int m_maximumPictureSide{0};
    bool m_presented{false};
};

} // namespace ui
