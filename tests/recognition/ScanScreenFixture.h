#pragma once

#include "TemporaryDefaults.h"
#include "model/SoundEffect.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/media/FrameSource.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/UiHarness.h"
#include "play/MainMenuNavigationDelegate.h"
#include "recognition/CubeRecognizerViewController.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Counts the sounds played.
class CountingSounds final : public SoundEffectFactory {
public:
    Result makeSoundEffect(const std::string& resource, const std::string&) override;
    std::map<std::string, int> plays;
};

// Keeps the names of the usage events.
class RecordingAnalytics final : public services::AnalyticsSink {
public:
    void logEvent(const std::string& name, const services::AnalyticsParameters& parameters) override;
    std::vector<std::string> events;
    std::vector<std::int64_t> numLayers;
};

// Records what the screens ask of the menu.
class RecordingNavigation final : public MainMenuNavigationDelegate {
public:
    void domShowPlayCubeViewControllerWithNumLayers(int, ui::Screen&) override { calls.push_back("play"); }
    void doReturnBackFromViewController(ui::Screen&) override { calls.push_back("back"); }
    void doShowCubeRecognizerViewControllerFrom(ui::Screen&, int numLayersToSolve) override {
        calls.push_back("scan again " + std::to_string(numLayersToSolve));
    }
    void doShowSolutionViewControllerWithNumLayers(int numLayers,
                                                   std::shared_ptr<const RecognizedFaces> recognizedFaces,
                                                   std::vector<recognition::GridPtr> gridCentroidsColors,
                                                   std::string solutionString, ui::Screen&) override;
    void doShowGameWinViewControllerWithNumLayers(int, long, std::vector<ZZRotationAction>, double) override {
        calls.push_back("win");
    }
    void doShowSelectGameRankViewControllerWithInitalNumLayers(int, ui::Screen&) override {
        calls.push_back("order sheet");
    }

    std::vector<std::string> calls;
    int numLayers{0};
    std::shared_ptr<const recognition::RecognizedFaces> faces;
    std::vector<recognition::GridPtr> centroids;
    std::string solution;
};

// A camera that is always ready and shows what the test hands it; it counts its starts and stops.
class ScriptedCamera final : public media::FrameSource {
public:
    std::optional<std::string> setup() override { return std::nullopt; }
    void start() override { ++starts, running = true; }
    void stop() override { ++stops, running = false; }
    bool isRunning() const override { return running; }
    void show(const vision::BgraImage& image, double timestamp) {
        deliver({std::make_shared<const vision::BgraImage>(image), timestamp});
    }

    int starts{0};
    int stops{0};
    bool running{false};
};

// The scanning screen in a window on the manual clock, with global work run when the test says, sounds,
// events and navigation recorded, and a settings store of its own.
class ScanScreenFixture : public ::testing::Test {
protected:
    ScanScreenFixture();
    ~ScanScreenFixture() override;

    // Shows a scanning screen of order n and lets it reach WaitForPlayerToPlaceCube.
    void open(int numLayers, std::shared_ptr<media::FrameSource> source = nullptr);
    recognition::RecognizingState state() const { return screen->recognizingState(); }

    // A frame result, as the pipeline hands it over: a face of one colour per sticker, seen with the
    // given confidence in the middle of a 1280 x 720 frame, stamped with the clock's time.
    recognition::RecognizedFrame frameOf(const std::vector<foundation::Color>& stickers,
                                         double confidence = 0.9) const;
    // Hands a face over and lets the main thread take it.
    void detect(const std::vector<foundation::Color>& stickers, double confidence = 0.9);
    void detectNothing();
    // Faces one frame a thirtieth of a second apart, with the clock moving on between them.
    void detectFor(const std::vector<foundation::Color>& stickers, int frames, double confidence = 0.9);
    // From WaitForPlayerToPlaceCube: sees a cube, then confirms the six faces automatically, turning
    // between them as the hints ask.
    void scanFaces(const std::vector<std::vector<foundation::Color>>& faces);
    // Runs the global work (clustering, solving) and the animations that follow until the scan is over or
    // `seconds` have passed.
    void finishScan(double seconds = 10.0);
    // Moves the clock on in small steps until the screen reaches the state.
    void advanceUntil(recognition::RecognizingState state, double seconds = 5.0);

    static std::vector<foundation::Color> plain(int numLayers, const foundation::Color& colour) {
        return std::vector<foundation::Color>(std::size_t(numLayers * numLayers), colour);
    }

    TemporaryDefaults defaults;
    ui::UiHarness harness{{390, 844}};
    foundation::ManualExecutor background;
    CountingSounds sounds;
    std::shared_ptr<RecordingAnalytics> analytics{std::make_shared<RecordingAnalytics>()};
    std::shared_ptr<RecordingNavigation> navigation{std::make_shared<RecordingNavigation>()};
    std::shared_ptr<ScriptedCamera> camera{std::make_shared<ScriptedCamera>()};
    std::shared_ptr<recognition::CubeRecognizerViewController> screen;
    std::vector<recognition::RecognizingState> states;
};
