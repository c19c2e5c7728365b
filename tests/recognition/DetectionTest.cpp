/*
 * Checks face detection in two layers. CubeDetectionHelper is first driven with a scripted model,
 * which shows how it turns a list of boxes into one detection or none, and then with the real grid
 * detectors on rendered frames. Those frames go through centerCropAndScale before a detector sees
 * them, and the result is compared with the box and roll the renderer was given. The parameter
 * files behind the detectors are checked too, both missing and malformed ones.
 */
#include "ScanLogCapture.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/CubeGridDetection.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using recognition::CubeDetectionHelper;

namespace {

// Answers with the boxes it is given and records how it was asked.
class ScriptedModel : public vision::DetectionModel {
public:
    std::optional<vision::DetectionOutput> reply;
    std::string failure;
    // Starts at -1 so that an empty value after a call proves the helper passed on an empty limit,
    // and not that the model was left unasked.
    std::optional<double> askedIou{-1.0};
    std::optional<double> askedConfidence;

    std::optional<vision::DetectionOutput> prediction(const vision::BgraView&, std::optional<double> iou,
                                                      std::optional<double> confidence,
                                                      std::string& error) override {
        askedIou = iou;
        askedConfidence = confidence;
        error = failure;
        return reply;
    }
};

// Each pair becomes a confidence row with one entry and a coordinate row at the same index, so the
// two lists stay parallel. An empty list gives an output without boxes, which differs from having
// no output at all.
vision::DetectionOutput boxes(std::initializer_list<std::pair<double, std::array<double, 4>>> list) {
    vision::DetectionOutput out;
    for (const auto& [confidence, box] : list) {
        out.confidence.push_back({confidence});
        out.coordinates.push_back(box);
    }
    return out;
}

media::SyntheticScene squareOnScene(int n, double centreX = 0.5, double fraction = 0.6) {
    media::SyntheticScene scene;
    scene.numLayers = n;
    // The index runs 0, 5, 4, 3, 2, 1 and round again. Positions one apart differ, and so do
    // positions n apart: for order 3 the step is 15 % 6 = 3, for order 2 it is 4 and for order 4
    // it is 2. An order that is a multiple of 6 would give equal colours n apart.
    for (int i = 0; i < n * n; ++i)
        scene.stickerColours.push_back(media::standardStickerColours()[std::size_t(i * 5 % 6)]);
    scene.faceFraction = fraction;
    scene.centreX = centreX;
    scene.rollDegrees = 4;
    scene.yawDegrees = -6;
    return scene;
}

} // namespace

TEST(CubeDetectionHelper, OnlyASingleBoxIsADetection) {
    ScanLogCapture log;
    const vision::BgraImage image(vision::modelInputSide, vision::modelInputSide);
    ScriptedModel model;

    model.reply = boxes({});
    EXPECT_FALSE(CubeDetectionHelper::predictCubeWithModel(model, image.view()));
    // The call names no thresholds, so these are the helper's own: no overlap limit and a
    // confidence of 0.7.
    EXPECT_FALSE(model.askedIou.has_value());
    EXPECT_EQ(model.askedConfidence, 0.7);

    model.reply = boxes({{0.93, {0.4, 0.5, 0.3, 0.35}}});
    const auto one = CubeDetectionHelper::predictCubeWithModel(model, image.view());
    ASSERT_TRUE(one);
    EXPECT_EQ(one->confidence, 0.93);
    EXPECT_EQ(one->x, 0.4);
    EXPECT_EQ(one->y, 0.5);
    EXPECT_EQ(one->width, 0.3);
    EXPECT_EQ(one->height, 0.35);

    // A confident face and a weak second one are still two faces.
    model.reply = boxes({{0.99, {0.3, 0.5, 0.2, 0.2}}, {0.71, {0.7, 0.5, 0.2, 0.2}}});
    EXPECT_FALSE(CubeDetectionHelper::predictCubeWithModel(model, image.view()));

    // An empty reply means the model itself failed. The helper still answers with no detection,
    // and the error text ends up in the log, which is why the capture has to exist before this
    // call.
    model.reply.reset();
    model.failure = "out of memory";
    EXPECT_FALSE(CubeDetectionHelper::predictCubeWithModel(model, image.view()));
    EXPECT_TRUE(log.contains("Prediction error: out of memory"));
}

TEST(CubeDetectionHelper, AFaceRolledPastThirtyDegreesIsNoDetection) {
    const vision::BgraImage image(vision::modelInputSide, vision::modelInputSide);
    ScriptedModel model;
    // The limit of 30 degrees is inclusive and holds for both signs: -30.0 is read, 30.5 is not. A
    // model that reports no roll at all counts as 0 degrees. An empty read means the box must be
    // refused.
    const struct {
        std::vector<double> rolls;
        std::optional<double> read;
    } cases[] = {
        {{}, 0.0}, {{29.5}, 29.5}, {{-30.0}, -30.0}, {{30.5}, std::nullopt}, {{-44.0}, std::nullopt},
    };
    for (const auto& c : cases) {
        model.reply = boxes({{0.9, {0.5, 0.5, 0.4, 0.4}}});
        model.reply->rollDegrees = c.rolls;
        const auto p = CubeDetectionHelper::predictCubeWithModel(model, image.view());
        ASSERT_EQ(p.has_value(), c.read.has_value()) << (c.rolls.empty() ? 0.0 : c.rolls[0]);
        if (p) {
            EXPECT_EQ(p->rollDegrees, *c.read);
        }
    }
}

TEST(GridFaceDetector, TellsHowFarTheFaceIsRolled) {
    ScanLogCapture quiet;
    for (int n : {2, 3, 4})
        for (double roll : {-25.0, -8.0, 0.0, 12.0, 28.0}) {
            media::SyntheticScene scene = squareOnScene(n);
            // Replaces the 4 degrees of squareOnScene. The values stay inside 30 degrees, because
            // the helper would refuse a face rolled further and there would be no roll to compare.
            scene.rollDegrees = roll;
            const auto input = vision::centerCropAndScale(media::renderSyntheticFrame(scene).image.view());
            const auto p = CubeDetectionHelper::predictCubeWithNumLayers(n, input.view(), {}, {});
            ASSERT_TRUE(p) << "order " << n << " roll " << roll;
            EXPECT_NEAR(p->rollDegrees, roll, 1.5) << "order " << n;
        }
}

TEST(CubeDetectionHelper, UnsupportedOrdersAreRefusedAndEveryOtherOrderHasItsDetector) {
    const vision::BgraImage image(vision::modelInputSide, vision::modelInputSide);
    for (int n : {1, 5}) {
        try {
            // FAIL() below is reached only if this call returns normally. An exception of another
            // type is not caught here and fails the test as well.
            CubeDetectionHelper::predictCubeWithNumLayers(n, image.view(), 0.5, 0.5);
            FAIL() << "order " << n;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Error: CubeDetectionPrediction with numLayers=" + std::to_string(n));
        }
    }
    EXPECT_TRUE(CubeDetectionHelper::sharedCube2x2Detection().loaded());
    EXPECT_TRUE(CubeDetectionHelper::sharedCube3x3Detection().loaded());
    EXPECT_TRUE(CubeDetectionHelper::sharedCube4x4Detection().loaded());
}

TEST(CubeGridDetection, AMissingResourceLeavesTheOrderBlind) {
    ScanLogCapture quiet;
    // Capturing has to begin before the model is built, because the message is written during
    // construction. The constructor does not throw; the failure shows in loaded() and in empty
    // predictions.
    testing::internal::CaptureStderr();
    vision::Cube3x3Detection model(
        (std::filesystem::temp_directory_path() / "no-such-detector-folder").string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not load Cube3x3Detection.detector in the bundle resource\n");
    EXPECT_FALSE(model.loaded());
    // This is a face of the model's own order, so the missing settings are what keeps it from
    // being found.
    const auto frame = media::renderSyntheticFrame(squareOnScene(3));
    EXPECT_FALSE(CubeDetectionHelper::predictCubeWithModel(
        model, vision::centerCropAndScale(frame.image.view()).view()));
}

TEST(GridDetectorParameters, BrokenFilesAreRejectedWithTheReason) {
    const QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    // The settings ship inside the program, not beside it.
    const auto shipped =
        vision::CubeGridDetection::URLOfModelInThisBundle("Cube3x3Detection", vision::builtInDetectors);
    ASSERT_EQ(shipped, ":/detection/Cube3x3Detection.detector");
    QFile file(QString::fromStdString(*shipped));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    // The first two cases append a line to the shipped settings: an unknown name, then a known
    // name with a value that is no number. The third cuts the text just before min_occupancy,
    // which drops that setting and everything after it.
    const struct {
        std::string content;
        std::string reason;
    } cases[] = {
        {text + "colour_magic = 4\n", "unknown setting \"colour_magic\""},
        {text + "min_fill = lots\n", "bad value for \"min_fill\""},
        {text.substr(0, text.find("min_occupancy")), "missing setting"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before load() reads it. Each case overwrites the same file.
        std::ofstream(dir / "p.detector") << c.content;
        std::string error;
        EXPECT_FALSE(vision::GridDetectorParameters::load((dir / "p.detector").string(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The unaltered settings must load, or the rejections above would prove nothing about the
    // changes made.
    std::string error;
    EXPECT_TRUE(vision::GridDetectorParameters::load(*shipped, error)) << error;
}

TEST(GridFaceDetector, FindsTheFaceOfItsOwnOrderOnly) {
    ScanLogCapture quiet;
    for (int n : {2, 3, 4}) {
        const auto frame = media::renderSyntheticFrame(squareOnScene(n));
        const auto input = vision::centerCropAndScale(frame.image.view());
        for (int detector : {2, 3, 4}) {
            const auto p = CubeDetectionHelper::predictCubeWithNumLayers(detector, input.view(), {}, {});
            // The grid of another order must not be taken for this one, for instance by finding a
            // 2 x 2 block inside a 3 x 3 face.
            if (detector != n) {
                EXPECT_FALSE(p) << "detector " << detector << " fired on a face of order " << n;
                continue;
            }
            ASSERT_TRUE(p) << "order " << n;
            EXPECT_GE(p->confidence, 0.7);
            EXPECT_NEAR(p->x, frame.trueBox->x, 0.01);
            EXPECT_NEAR(p->y, frame.trueBox->y, 0.01);
            EXPECT_NEAR(p->width, frame.trueBox->width, 0.02);
            EXPECT_NEAR(p->height, frame.trueBox->height, 0.02);
        }
    }
}

TEST(GridFaceDetector, AppliesTheConfidenceThresholdItIsGiven) {
    const auto frame = media::renderSyntheticFrame(squareOnScene(3));
    const auto input = vision::centerCropAndScale(frame.image.view());
    auto& model = CubeDetectionHelper::sharedCube3x3Detection();
    std::string error;
    // A threshold of 0 lets the face through with its own confidence. The next two calls then
    // bracket that value by 0.01 on either side, so the test doesn't depend on the exact score.
    const auto all = model.prediction(input.view(), std::nullopt, 0.0, error);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->confidence.size(), 1u);
    const double confidence = all->confidence[0][0];
    // Nothing above the threshold is still a successful prediction with an empty list, so the
    // result can be dereferenced. Only a failure, such as the wrong input size below, gives no
    // output.
    EXPECT_EQ(model.prediction(input.view(), std::nullopt, confidence + 0.01, error)->confidence.size(), 0u);
    EXPECT_EQ(model.prediction(input.view(), std::nullopt, confidence - 0.01, error)->confidence.size(), 1u);

    const vision::BgraImage wrongSize(320, 320);
    EXPECT_FALSE(model.prediction(wrongSize.view(), std::nullopt, 0.7, error));
    EXPECT_NE(error.find("416x416"), std::string::npos);
}

TEST(GridFaceDetector, TwoCubesInOneFrameAreNoDetection) {
    ScanLogCapture quiet;
    // A small cube on the left of the square, copied to the right half.
    const auto frame = media::renderSyntheticFrame(squareOnScene(3, 0.26, 0.35));
    vision::BgraImage input = vision::centerCropAndScale(frame.image.view());
    // In bytes: 416 / 2 pixels of 4 bytes each are 832. Source and target are the two halves of
    // one row, so they don't overlap, as memcpy requires.
    const std::size_t half = std::size_t(vision::modelInputSide / 2) * 4;
    for (int y = 0; y < input.height(); ++y)
        std::memcpy(input.data() + std::size_t(y) * input.stride() + half,
                    input.data() + std::size_t(y) * input.stride(), half);
    std::string error;
    // The detector itself reports both faces; it is the helper that turns two boxes into no
    // detection.
    EXPECT_EQ(CubeDetectionHelper::sharedCube3x3Detection()
                  .prediction(input.view(), {}, 0.7, error)
                  ->confidence.size(),
              2u);
    EXPECT_FALSE(CubeDetectionHelper::predictCubeWithNumLayers(3, input.view(), {}, {}));
}
