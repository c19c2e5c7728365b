/*
 * Plays still pictures as if they were camera frames and checks which one each frame shows, for
 * files read from a folder and for drawn cube scenes. The fixture installs a hand-driven loop as
 * the main loop, so frames arrive as the test advances it. A test calls setup, sets a frame
 * handler, starts the source, advances, and then compares what the handler recorded. For drawn
 * scenes it records image pointers, where equal addresses mean the same drawing shown again.
 */
#include "platform/foundation/ManualRunLoop.h"
#include "platform/media/ImageSequenceSource.h"
#include "platform/media/SyntheticCubeSource.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives each test its own main loop and an empty temporary folder. The destructor body runs before
// the members are destroyed, so the global pointer is cleared while the loop still exists.
class PictureSequence : public ::testing::Test {
protected:
    PictureSequence() { foundation::RunLoop::setMain(&loop); }
    ~PictureSequence() override { foundation::RunLoop::setMain(nullptr); }

    // A picture of one colour, saved under `name`.
    void save(const QString& name, QColor colour) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        // Qt picks the file format from the suffix of the name, so this one helper writes PNG,
        // JPEG and BMP.
        ASSERT_TRUE(image.save(dir.filePath(name)));
    }

    foundation::ManualRunLoop loop;
    QTemporaryDir dir;
};

TEST_F(PictureSequence, TheFilesOfAFolderPlayInNameOrderEachForItsFramesAndTheLastStays) {
    // Saved out of name order, so that playing in order of creation would show.
    save("b-second.png", Qt::green);
    save("a-first.jpg", Qt::red);
    save("c-third.bmp", Qt::blue);
    // Not a picture by its suffix, so the count below stays at 3.
    QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly);
    media::ImageSequenceSource source(dir.path().toStdString(), 2);
    ASSERT_EQ(source.setup(), std::nullopt);
    EXPECT_EQ(source.pictureCount(), 3);

    std::vector<int> reds;
    std::vector<double> times;
    source.setFrameHandler([&](const media::VideoFrame& frame) {
        // Pixel bytes run blue, green, red, so index 2 is the red channel, enough to tell the
        // first picture from the other two.
        reds.push_back(frame.image->view().pixel(4, 3)[2]);
        times.push_back(frame.timestamp);
    });
    source.start();
    EXPECT_TRUE(source.isRunning());
    // Eight frames at 30 a second. The extra nanosecond keeps rounding from leaving the eighth
    // just beyond the end.
    loop.advance(8.0 / 30.0 + 1e-9);
    // Red twice, green twice, blue twice, then blue for as long as the source runs.
    ASSERT_EQ(reds.size(), 8u);
    // The red picture is a JPEG, whose lossy coding need not give back 255 exactly.
    EXPECT_GT(reds[0], 240);
    EXPECT_GT(reds[1], 240);
    EXPECT_LT(reds[2], 20);
    EXPECT_LT(reds[7], 20);
    EXPECT_NEAR(times[0], 1.0 / 30.0, 1e-8) << "stamped with the main loop's clock";
    EXPECT_NEAR(times[7] - times[6], 1.0 / 30.0, 1e-8);
    EXPECT_EQ(source.currentPicture(), 2);

    source.stop();
    loop.advance(1.0);
    EXPECT_EQ(reds.size(), 8u) << "no frame after stop";
}

TEST_F(PictureSequence, AFolderThatCannotBeShownNamesTheReason) {
    EXPECT_EQ(media::ImageSequenceSource(dir.filePath("missing").toStdString(), 1).setup(),
              "The folder " + dir.filePath("missing").toStdString() + " does not exist");
    EXPECT_EQ(media::ImageSequenceSource(dir.path().toStdString(), 1).setup(),
              "The folder " + dir.path().toStdString() + " holds no pictures");

    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The suffix promises a picture and the content breaks the promise, so set-up gets past the
    // check for an empty folder and fails on reading.
    broken.write("not a picture");
    broken.close();
    media::ImageSequenceSource source(dir.path().toStdString(), 1);
    const auto error = source.setup();
    ASSERT_TRUE(error);
    EXPECT_EQ(
        error->rfind("The picture " + dir.filePath("broken.png").toStdString() + " could not be read", 0), 0u)
        << *error;
    source.start();
    EXPECT_FALSE(source.isRunning()) << "a source that failed set-up never runs";
}

TEST_F(PictureSequence, SyntheticScenesAreDrawnOnceAndShownInTurnWithinEachPicture) {
    media::SyntheticScene empty;
    empty.frameWidth = 64;
    empty.frameHeight = 48;
    empty.cubeVisible = false;
    // Three frames per picture: frames 0 to 2 share one drawing, and frames 3, 4 and 5 show the
    // second picture's scenes 0, 1, 0. The scenes are identical in content, so pointers tell them
    // apart where pixels could not.
    media::SyntheticCubeSource source({{empty}, {empty, empty}}, 3);
    ASSERT_EQ(source.setup(), std::nullopt);
    std::vector<const vision::BgraImage*> images;
    source.setFrameHandler([&](const media::VideoFrame& frame) { images.push_back(frame.image.get()); });
    source.start();
    loop.advance(6.0 / 30.0 + 1e-9);
    ASSERT_EQ(images.size(), 6u);
    EXPECT_EQ(images[0], images[2]) << "one drawing per scene, shared by its frames";
    EXPECT_NE(images[2], images[3]);
    EXPECT_NE(images[3], images[4]) << "the second picture's two scenes take turns";
    EXPECT_EQ(images[3], images[5]);
    EXPECT_EQ(images[0]->width(), 64);
}

} // namespace

TEST_F(PictureSequence, APictureHeldBackStaysInViewAndTheNextOneAllowedGetsAllItsFrames) {
    media::SyntheticScene empty;
    empty.frameWidth = 64;
    empty.frameHeight = 48;
    empty.cubeVisible = false;
    media::SyntheticCubeSource source({{empty}, {empty, empty}, {empty}}, 2);
    ASSERT_EQ(source.setup(), std::nullopt);
    std::vector<const vision::BgraImage*> images;
    source.setFrameHandler([&](const media::VideoFrame& frame) { images.push_back(frame.image.get()); });
    // At two frames per picture, picture 2 would begin at frame 4. The limit keeps picture 1 in
    // view through frame 7.
    source.showNoFurtherThan(1);
    source.start();
    loop.advance(8.0 / 30.0 + 1e-9);
    ASSERT_EQ(images.size(), 8u);
    EXPECT_EQ(source.currentPicture(), 1);
    EXPECT_NE(images[6], images[7]) << "the held picture's scenes still take turns";
    EXPECT_EQ(images[5], images[7]);

    source.showNoFurtherThan(2);
    loop.advance(3.0 / 30.0);
    ASSERT_EQ(images.size(), 11u);
    // Images 2 and 3 are the two scenes of picture 1, so differing from both shows that the held
    // picture has gone.
    EXPECT_NE(images[8], images[2]);
    EXPECT_NE(images[8], images[3]);
    EXPECT_EQ(images[8], images[9]) << "the last picture from its first frame on";
    EXPECT_EQ(images[9], images[10]);
}
