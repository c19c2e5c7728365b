#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/PrivateFolders.h"
#include "platform/scene3d/SceneView.h"
#include "play/GameScenePlayScene.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <numbers>
#include <set>

// One frame of a drag or a coast: the drag distance turned into an angle and the dragged layers posed at it,
// in a 390 x 844 view. Arguments: the cube order, and 1 for a layer drag or 0 for a whole-cube drag.
namespace {

void DragPoseFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool onLayer = state.range(1) == 1;
    foundation::ManualRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    auto view = std::make_shared<scene3d::SceneView>();
    view->setBoundsSize({390, 844});
    auto scene = GameScenePlayScene::make(n, view);
    scene->setupSceneWithVisibleFrame({0, 110, 390, 624}, [] {});
    CubeTurn drag{.axis = 0, .applyToLayer = onLayer};
    for (int i = onLayer ? n - 1 : 0; i < n; ++i) {
        drag.layers.insert(i);
    }
    double translation = 0;
    for (auto _ : state) {
        translation = translation > 400 ? 0 : translation + 3.7;
        scene->rotateLayersByAngle(drag, scene->convertGestureRotationAngleFromTranslation(translation));
    }
    state.counters["cubies"] =
        static_cast<double>(scene->cubeModel().cubiesAffectedByRotationWithAxis(0, drag.layers).size());
    scene.reset();
    loop.runPending();
    foundation::RunLoop::setMain(nullptr);
}

} // namespace

BENCHMARK(DragPoseFrame)->ArgsProduct({{3, 7}, {1, 0}});

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Settings of its own: runs at the same time share no file.
    const foundation::PrivateFolders folders(foundation::PrivateFolders::Cache::Shared);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
