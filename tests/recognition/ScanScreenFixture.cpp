/*
 * Builds the stage the scanning tests play on and drives the scanning screen through it. The
 * constructor installs a manual global queue, counting sounds and recording analytics; open() then
 * puts a new screen in the window. The detect methods feed results straight into the screen's
 * pipeline and run pending main-thread work, so each result is taken before they return. Time
 * moves only when a helper advances the harness clock. The other methods need open() first, as
 * they use the screen without checking it.
 */
#include "ScanScreenFixture.h"

#include "model/SoundPlayUtility.h"
#include "platform/ui/Window.h"

namespace {

class CountingEffect final : public SoundEffect {
public:
    CountingEffect(CountingSounds& owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}
    // operator[] starts a name at zero, so the first play makes it 1.
    void play() override { ++m_owner.plays[m_name]; }
    bool hasFailed() const override { return false; }

private:
    CountingSounds& m_owner;
    std::string m_name;
};

} // namespace

SoundEffectFactory::Result CountingSounds::makeSoundEffect(const std::string& resource, const std::string&) {
    return {std::make_unique<CountingEffect>(*this, resource), {}};
}

void RecordingAnalytics::logEvent(const std::string& name, const services::AnalyticsParameters& parameters) {
    events.push_back(name);
    const auto it = parameters.find("numLayers");
    // The -1 keeps numLayers in step with events: entry i of both belongs to the same call, even
    // if that event carried no layer count.
    numLayers.push_back(it != parameters.end() ? std::get<std::int64_t>(it->second) : -1);
}

void RecordingNavigation::doShowSolutionViewControllerWithNumLayers(
    int layers, std::shared_ptr<const RecognizedFaces> recognizedFaces,
    std::vector<recognition::GridPtr> gridCentroidsColors, std::string solutionString, ui::Screen&) {
    calls.push_back("solution");
    numLayers = layers;
    faces = std::move(recognizedFaces);
    centroids = std::move(gridCentroidsColors);
    solution = std::move(solutionString);
}

ScanScreenFixture::ScanScreenFixture() {
    foundation::setGlobalQueue(&background);
    SoundPlayUtility::setSoundEffectFactory(&sounds);
    SoundPlayUtility::setSoundOff(false);
    services::AnalyticsSink::setShared(analytics);
}

ScanScreenFixture::~ScanScreenFixture() {
    // The screen goes first, while the queue, sounds and analytics it may use are still installed;
    // runPending() then clears leftover work before the globals are set to null.
    harness.window().setRootScreen(nullptr);
    screen.reset();
    harness.runPending();
    services::AnalyticsSink::setShared(nullptr);
    SoundPlayUtility::setSoundEffectFactory(nullptr);
    foundation::setGlobalQueue(nullptr);
}

void ScanScreenFixture::open(int numLayers, std::shared_ptr<media::FrameSource> source) {
    screen = std::make_shared<recognition::CubeRecognizerViewController>(numLayers);
    screen->setFrameSource(source ? std::move(source) : camera);
    screen->setMainMenuNavigationDelegate(navigation);
    // The observer is set before the screen enters the window, so that states starts with Init.
    screen->setRecognizingStateObserver([this](recognition::RecognizingState s) { states.push_back(s); });
    harness.window().setRootScreen(screen);
    harness.runPending();
}

recognition::RecognizedFrame ScanScreenFixture::frameOf(const std::vector<foundation::Color>& stickers,
                                                        double confidence) const {
    std::vector<double> reds, greens, blues;
    for (const auto& c : stickers) {
        reds.push_back(c.r), greens.push_back(c.g), blues.push_back(c.b);
    }
    const int n = screen->numLayers();
    // The crop is the centred square of the frame: (1280 - 720) / 2 = 280 from the left, full
    // height.
    return {std::make_shared<recognition::RecognizedCubeFace>(n, reds, greens, blues),
            {confidence, 0.5, 0.5, 0.5, 0.5},
            {1280, 720, 280, 0, 720, 720},
            harness.now()};
}

void ScanScreenFixture::detect(const std::vector<foundation::Color>& stickers, double confidence) {
    // While the screen waits for the cube only the presence of a face is reported; the stickers
    // and confidence are not used.
    if (state() == recognition::RecognizingState::WaitForPlayerToPlaceCube) {
        screen->pipeline()->reportFirstFace();
    } else {
        screen->pipeline()->handOff(frameOf(stickers, confidence));
    }
    harness.runPending();
}

void ScanScreenFixture::detectNothing() {
    screen->pipeline()->reportNoFace();
    harness.runPending();
}

void ScanScreenFixture::detectFor(const std::vector<foundation::Color>& stickers, int frames,
                                  double confidence) {
    for (int f = 0; f < frames; ++f) {
        detect(stickers, confidence);
        harness.advance(1.0 / 30.0);
    }
}

void ScanScreenFixture::scanFaces(const std::vector<std::vector<foundation::Color>>& faces) {
    // This detection only ends the wait for the cube, so the first face still needs its full run
    // in the loop.
    detect(faces.front());
    for (const auto& face : faces) {
        // Long enough for the run of ten and the flight into the strip, and for the turn test's pause.
        detectFor(face, 20);
        harness.advance(1.0);
        detectFor(face, 12);
    }
}

void ScanScreenFixture::finishScan(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
        // Queued work runs before the clock moves, so its results can take effect within the same
        // step.
        background.runAll();
        harness.advance(0.1);
        if (state() == recognition::RecognizingState::DidSolveCube ||
            state() == recognition::RecognizingState::DidFailToSolveCube) {
            return;
        }
    }
}

void ScanScreenFixture::advanceUntil(recognition::RecognizingState wanted, double seconds) {
    for (double t = 0; t < seconds && state() != wanted; t += 0.001) {
        harness.advance(0.001);
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(state(), wanted);
}
