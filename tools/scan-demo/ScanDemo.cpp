#include "ScanDemo.h"

#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PrivateFolders.h"
#include "platform/foundation/QtRunLoop.h"
#include "platform/media/ImageSequenceSource.h"
#include "platform/media/SyntheticCubeSource.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Window.h"
#include "play/ShowCubeSolutionViewController.h"
#include "recognition/CubeRecognizerViewController.h"
#include "recognition/ScanAssembly.h"
#include "recognition/ScanLog.h"
#include "recognition/SyntheticScan.h"

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

namespace {

using recognition::RecognizingState;

// A picture of each state a little after it begins, or at its end if it ends sooner.
constexpr double pictureDelay = 0.4;
constexpr double stallSlackSeconds = 30.0;
constexpr double solutionPictureDelay = 0.5;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class ScanDemo final : public MainMenuNavigationDelegate {
public:
    ScanDemo(const ScanDemoOptions& options, std::shared_ptr<ui::Window> window)
        : m_options(options), m_window(std::move(window)) {}

    int run(std::shared_ptr<media::FrameSource> source, double stallSeconds) {
        m_screen = std::make_shared<recognition::CubeRecognizerViewController>(m_options.order);
        m_synthetic = std::dynamic_pointer_cast<media::SyntheticCubeSource>(source);
        if (m_synthetic) {
            // The moment before the cube is held up, then the first face.
            m_synthetic->showNoFurtherThan(1);
        }
        m_screen->setFrameSource(std::move(source));
        m_screen->setRecognizingStateObserver([this](RecognizingState state) { stateDidChange(state); });
        m_screen->setMainMenuNavigationDelegate(m_self);
        m_window->setRootScreen(m_screen);
        m_stall = foundation::RunLoop::main().postAfter(stallSeconds, [this] {
            std::fprintf(stderr, "scan-demo: the scan did not finish (stopped in state %s)\n",
                         recognition::recognizingStateName(m_screen->recognizingState()).c_str());
            finish(1);
        });
        return QApplication::exec();
    }

    void setSelf(std::weak_ptr<MainMenuNavigationDelegate> self) { m_self = std::move(self); }

    // The demonstration has no menu: nothing leads back or to another game.
    void domShowPlayCubeViewControllerWithNumLayers(int, ui::Screen&) override {}
    void doReturnBackFromViewController(ui::Screen&) override {}
    void doShowCubeRecognizerViewControllerFrom(ui::Screen&, int) override {}
    void doShowGameWinViewControllerWithNumLayers(int, long, std::vector<ZZRotationAction>, double) override {
    }
    void doShowSelectGameRankViewControllerWithInitalNumLayers(int, ui::Screen&) override {}

    void doShowSolutionViewControllerWithNumLayers(int numLayers,
                                                   std::shared_ptr<const RecognizedFaces> recognizedFaces,
                                                   std::vector<recognition::GridPtr> gridCentroidsColors,
                                                   std::string solutionString, ui::Screen&) override {
        const auto facelets =
            recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(numLayers, *recognizedFaces);
        std::printf("facelets %s\n", facelets ? facelets->c_str() : "none");
        const std::string moves = trimmed(solutionString);
        std::printf("solution%s%s\n", moves.empty() ? "" : " ", moves.c_str());
        std::fflush(stdout);
        takePendingPicture();
        auto solution = std::make_shared<ShowCubeSolutionViewController>();
        solution->setMainMenuNavigationDelegate(m_self);
        solution->setNumLayers(numLayers);
        solution->setRecognizedCubeFaces(std::move(recognizedFaces));
        solution->setGridCentroidsColors(std::move(gridCentroidsColors));
        solution->setSolutionString(solutionString);
        m_window->setRootScreen(solution);
        printBench(foundation::RunLoop::main().now());
        // A moment for the scene to settle before its picture.
        foundation::RunLoop::main().postAfter(solutionPictureDelay, [this, solution] {
            save("solution-screen");
            finish(solution->isVisible() ? 0 : 1);
        });
    }

private:
    void stateDidChange(RecognizingState state) {
        const double now = foundation::RunLoop::main().now();
        takePendingPicture();
        std::printf("state %s\n", recognition::recognizingStateName(state).c_str());
        std::fflush(stdout);
        m_stateTimes[std::size_t(state)] = now;
        if (state == RecognizingState::DidRecognizeFace && m_screen->currentScanningFaceIndex() == 5) {
            m_sixthConfirmation = now;
        }
        // The synthetic player turns the cube when the hint asks, and not before: the screen may take
        // longer for a face than the frames a picture is held for.
        if (m_synthetic && state == RecognizingState::WaitForPlayerToTurnToNextFace) {
            m_synthetic->showNoFurtherThan(m_screen->currentScanningFaceIndex() + 1);
        }
        m_pendingName = QString("%1-%2")
                            .arg(++m_pictures, 2, 10, QChar('0'))
                            .arg(QString::fromStdString(recognition::recognizingStateName(state)));
        m_pendingPicture =
            foundation::RunLoop::main().postAfter(pictureDelay, [this] { takePendingPicture(); });
        if (state == RecognizingState::DidFailToSolveCube) {
            foundation::RunLoop::main().postAfter(pictureDelay + 0.1, [this] {
                const auto facelets = recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(
                    m_options.order, recognition::rotationAdjustedFacesFromCube(m_screen->recognizedCube()));
                std::printf("facelets %s\nsolution none\n", facelets ? facelets->c_str() : "none");
                finish(1);
            });
        }
    }

    void takePendingPicture() {
        if (m_pendingName.isEmpty()) {
            return;
        }
        m_pendingPicture.cancel();
        save(m_pendingName);
        m_pendingName.clear();
    }

    // The picture is taken at once and written on another thread: encoding a camera picture takes long
    // enough to hold up the frames and put the screen behind the pictures it is shown.
    void save(const QString& name) {
        if (m_options.out.empty()) {
            return;
        }
        const QString file = QDir(QString::fromStdString(m_options.out)).filePath(name + ".png");
        m_writes.push_back(std::async(std::launch::async, [image = m_window->renderImage(), file] {
            if (!image.save(file)) {
                std::fprintf(stderr, "scan-demo: could not write %s\n", qPrintable(file));
            }
        }));
    }

    void printBench(double handedOver) {
        if (!m_options.bench) {
            return;
        }
        const auto& t = m_stateTimes;
        const double recognized = t[std::size_t(RecognizingState::DidRecognizeCube)];
        const double willSolve = t[std::size_t(RecognizingState::WillSolveCube)];
        const double solved = t[std::size_t(RecognizingState::DidSolveCube)];
        // The move of the cube (0.5 s) comes before the clustering, its growth (0.8 s) before the solve.
        std::printf(
            "bench sixth-confirmation-to-solution-screen %.3f s (clustering %.3f s, solving %.3f s, the "
            "rest the screens' animations)\n",
            handedOver - m_sixthConfirmation, willSolve - recognized - 0.5, solved - willSolve - 0.8);
        auto times = m_screen->pipeline()->statistics().examinationSeconds;
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            std::printf("bench frame-pipeline median %.2f ms, 90th percentile %.2f ms over %zu frames\n",
                        1000 * times[times.size() / 2], 1000 * times[times.size() * 9 / 10], times.size());
        }
        std::fflush(stdout);
    }

    void finish(int status) {
        m_stall.cancel();
        takePendingPicture();
        for (auto& write : m_writes) {
            write.wait();
        }
        QApplication::exit(status);
    }

    ScanDemoOptions m_options;
    std::shared_ptr<ui::Window> m_window;
    std::weak_ptr<MainMenuNavigationDelegate> m_self;
    std::shared_ptr<recognition::CubeRecognizerViewController> m_screen;
    std::shared_ptr<media::SyntheticCubeSource> m_synthetic;
    foundation::TimerHandle m_stall;
    foundation::TimerHandle m_pendingPicture;
    QString m_pendingName;
    std::vector<std::future<void>> m_writes;
    int m_pictures{0};
    std::array<double, 12> m_stateTimes{};
    double m_sixthConfirmation{0};
};

} // namespace

int runScanDemo(const ScanDemoOptions& options) {
    if (!options.out.empty() && !QDir().mkpath(QString::fromStdString(options.out))) {
        std::fprintf(stderr, "scan-demo: cannot make %s\n", options.out.c_str());
        return 1;
    }
    // Settings of its own, so that the player's stored choices cannot change the run: faces are
    // confirmed automatically.
    const foundation::PrivateFolders folders(foundation::PrivateFolders::Cache::Shared);
    recognition::CubeRecognizerViewController::setAutoConfirmScannedCubeFaceOn(true);
    // The screens' diagnostic lines would bury the scan's own output.
    recognition::setScanLogSink({});
    foundation::setLogSink([](const std::string&) {});

    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    std::shared_ptr<media::FrameSource> source;
    int pictures = 6;
    if (options.syntheticSeed) {
        auto scan = recognition::syntheticScan(options.order, *options.syntheticSeed, true);
        pictures = int(scan.pictures.size());
        source = std::make_shared<media::SyntheticCubeSource>(std::move(scan.pictures), options.hold);
    } else {
        source = std::make_shared<media::ImageSequenceSource>(options.frames, options.hold);
    }
    auto window = std::make_shared<ui::Window>(QSizeF(540, 900));
    ui::HostWidget host(window);
    host.setWindowTitle("scan-demo");
    host.show();
    auto demo = std::make_shared<ScanDemo>(options, window);
    demo->setSelf(demo);
    const double stallSeconds = pictures * options.hold / 30.0 + stallSlackSeconds;
    const int status = demo->run(source, stallSeconds);
    // A frame still being examined may wait for the main loop to take its result: the screen leaves
    // (which stops its camera and worker) and the loop runs on until the worker is done, before it goes
    // away; otherwise the worker waits for ever and the application for the worker.
    window->setRootScreen(nullptr);
    foundation::finishThreadPoolWork();
    return status;
}
