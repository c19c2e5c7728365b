/*
 * Exercises ui::ImagePicker along two paths: reading a named file straight into a PickedImage,
 * which is expected to carry either a bitmap or a problem text, and presenting a chooser whose
 * answer goes to a delegate. The fixture installs a ManualRunLoop as the main loop, so the tests
 * decide with runPending() when a queued answer is delivered. One test swaps the chooser for a
 * stored callback, another drives the real QFileDialog.
 */
#include "platform/ui/ImagePicker.h"

#include "platform/foundation/ManualRunLoop.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImageWriter>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Keeps both kinds of answer apart and counts them, so a doubled or mixed answer shows up as a
// wrong count.
class Answers final : public ui::ImagePickerDelegate {
public:
    std::vector<ui::PickedImage> picked;
    int cancelled{0};
    void imagePickerDidFinishPicking(ui::ImagePicker&, const ui::PickedImage& image) override {
        picked.push_back(image);
    }
    void imagePickerDidCancel(ui::ImagePicker&) override { ++cancelled; }
};

class ImagePickerTest : public ::testing::Test {
protected:
    // The loop is a member, so it is already built when this body runs, and the destructor body
    // unsets it before the member is destroyed.
    ImagePickerTest() { foundation::RunLoop::setMain(&loop); }
    ~ImagePickerTest() override {
        // The chooser is static and outlives a test. Clearing it drops a lambda that refers to a
        // local variable of the finished test.
        ui::ImagePicker::setChooser({});
        foundation::RunLoop::setMain(nullptr);
    }
    std::string file(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    foundation::ManualRunLoop loop;
    QTemporaryDir folder;
};

TEST_F(ImagePickerTest, HandsBackTheStoredBitmapWithItsOrientation) {
    const ui::PickedImage picked =
        ui::ImagePicker::readPicture(CUBE_TEST_DATA_DIR "/custom_background_exif6.jpg");
    EXPECT_TRUE(picked.problem.empty());
    // The size is that of the stored pixels. Had the quarter turn been applied while reading, it
    // would be 300 x 400; it is reported in orientation instead.
    EXPECT_EQ(picked.originalImage.size(), QSize(400, 300));
    EXPECT_EQ(picked.orientation, QImageIOHandler::TransformationRotate90);
}

TEST_F(ImagePickerTest, ALargePictureIsReadScaledDownAndAnEnormousOneNotAtAll) {
    QImage wide(3000, 1000, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    ASSERT_TRUE(wide.save(QString::fromStdString(file("wide.jpg"))));
    // The limit of 2560 applies to the longer side and the ratio is kept: 1000 * 2560 / 3000 =
    // 853.3, giving 853. Without a limit argument, 3000 pixels still pass unscaled.
    EXPECT_EQ(ui::ImagePicker::readPicture(file("wide.jpg"), 2560).originalImage.size(), QSize(2560, 853));
    EXPECT_EQ(ui::ImagePicker::readPicture(file("wide.jpg")).originalImage.size(), QSize(3000, 1000));

    // A bitmap header claiming 15000 x 15000 pixels over a few bytes: refused from the header alone.
    QByteArray bmp("BM", 2);
    // Appends the low byte first, as the BMP format wants: 15000 is 0x3A98 and goes out as 98 3A
    // 00 00.
    const auto put = [&bmp](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            bmp.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    // The file header takes 14 bytes and the info header 40, hence pixels at offset 54 and a file
    // size of 54 + 64. At 24 bits a pixel the claimed picture would need 675,000,000 bytes, yet
    // only 64 follow.
    put(54 + 64, 4), put(0, 4), put(54, 4), put(40, 4), put(15000, 4), put(15000, 4), put(1, 2), put(24, 2);
    put(0, 4), put(0, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    bmp.append(QByteArray(64, '\0'));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(file("huge.bmp"), std::ios::binary).write(bmp.constData(), bmp.size());
    const ui::PickedImage huge = ui::ImagePicker::readPicture(file("huge.bmp"));
    EXPECT_TRUE(huge.originalImage.isNull());
    EXPECT_EQ(huge.problem, "the picture is too large (15000 x 15000 pixels)");
}

TEST_F(ImagePickerTest, WhatCannotBeReadSaysWhy) {
    std::ofstream(file("text.png")) << "hello";
    std::ofstream{file("empty.jpg")};
    EXPECT_EQ(ui::ImagePicker::readPicture(file("empty.jpg")).problem, "the file is empty");
    EXPECT_EQ(ui::ImagePicker::readPicture(file("missing.jpg")).problem, "no such file");
    EXPECT_EQ(ui::ImagePicker::readPicture(folder.path().toStdString()).problem, "it is a directory");
    const ui::PickedImage text = ui::ImagePicker::readPicture(file("text.png"));
    EXPECT_TRUE(text.originalImage.isNull());
    // rfind with position 0 can match only at the start, so this checks the opening words and
    // leaves the rest of the text free.
    EXPECT_EQ(text.problem.rfind("not a picture that can be read", 0), 0u) << text.problem;
}

TEST_F(ImagePickerTest, TheAnswerArrivesOnTheMainLoopAfterTheChooserCloses) {
    auto answers = std::make_shared<Answers>();
    auto picker = std::make_shared<ui::ImagePicker>();
    picker->setDelegate(answers);
    std::function<void(std::optional<std::string>)> close;
    // Keeps the callback instead of answering, which holds the picker in its presented state until
    // the test calls close.
    ui::ImagePicker::setChooser([&close](auto done) { close = std::move(done); });
    picker->present();
    EXPECT_TRUE(picker->isPresented());
    // Presenting again while already presented must not add an answer: one close yields a single
    // cancel below.
    picker->present();
    close(std::nullopt);
    EXPECT_EQ(answers->cancelled, 0) << "never inside the chooser's call";
    loop.runPending();
    EXPECT_EQ(answers->cancelled, 1);
    EXPECT_FALSE(picker->isPresented());

    // The same picker can be presented again once its answer has been delivered.
    picker->present();
    close(CUBE_TEST_DATA_DIR "/custom_background_exif6.jpg");
    loop.runPending();
    ASSERT_EQ(answers->picked.size(), 1u);
    EXPECT_FALSE(answers->picked[0].originalImage.isNull());
}

TEST_F(ImagePickerTest, TheFileDialogOffersPicturesAndHandsBackTheChosenOne) {
    auto answers = std::make_shared<Answers>();
    auto picker = std::make_shared<ui::ImagePicker>();
    picker->setDelegate(answers);
    picker->present();
    QFileDialog* dialog = nullptr;
    // The picker does not hand out its dialog, so it is looked up among the application's
    // top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible()) {
            dialog = found;
        }
    }
    ASSERT_NE(dialog, nullptr);
    const QString filter = dialog->nameFilters().join(' ');
    EXPECT_TRUE(filter.contains("*.jpg") && filter.contains("*.png")) << filter.toStdString();
    EXPECT_FALSE(filter.contains("*.svg")) << "drawings are not offered";
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->selectFile(CUBE_TEST_DATA_DIR "/custom_background_exif6.jpg");
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    loop.runPending();
    ASSERT_EQ(answers->picked.size(), 1u);
    EXPECT_EQ(answers->picked[0].originalImage.size(), QSize(400, 300));

    picker->present();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible()) {
            found->reject();
        }
    }
    loop.runPending();
    EXPECT_EQ(answers->cancelled, 1);
    EXPECT_EQ(answers->picked.size(), 1u);
}

} // namespace
