// Paints a play-screen-like window (raised keys, badge buttons, the move keyboard, a stopwatch and a
// frosted pane) the way the host widget does each frame.
#include "controls/ZZButton.h"
#include "controls/ZZButtonWithBadge.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"
#include "play/ActionKeyboardView.h"
#include "play/StopWatch.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Builds the view tree once, before timing starts. The positions are fixed for a window 390 points
// wide.
std::shared_ptr<ui::Screen> playLikeScreen(ui::UiHarness& h, bool frosted) {
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    ui::View& root = screen->view();
    root.setBackgroundColor(foundation::Color{0.15, 0.17, 0.3, 1});
    auto watch = std::make_shared<StopWatch>();
    watch->setFrame({95, 40, 200, 60});
    root.addSubview(watch);
    for (int i = 0; i < 6; ++i) {
        // Six tools of width 44 at steps of 60 run from x = 20 to x = 364.
        auto tool = std::make_shared<ZZButtonWithBadge>(QRectF(20 + i * 60, 720, 44, 44));
        tool->setBackgroundColor(foundation::Color{0, 0, 0, 0.3});
        tool->setBadgeText(std::to_string(i + 1));
        root.addSubview(tool);
    }
    for (int i = 0; i < 2; ++i) {
        auto key = std::make_shared<ZZButton>(QRectF(30 + i * 180, 780, 150, 50));
        key->setBackgroundColor(foundation::Color{1.0, 0.58, 0.0, 1});
        key->setTitle(i == 0 ? "Scramble" : "Solve");
        root.addSubview(key);
    }
    auto keyboard = std::make_shared<ActionKeyboardView>();
    keyboard->setFrame({3, 600, 384, 89.6});
    keyboard->setBackgroundColor(foundation::Color{0, 0, 0, 0.6});
    root.addSubview(keyboard);
    if (frosted) {
        // The pane covers the whole root and is added last, after everything it is meant to frost.
        auto pane = std::make_shared<ui::BlurView>();
        pane->setFrame(root.bounds());
        root.addSubview(pane);
    }
    // Laying out here keeps the first layout out of the timed loop.
    h.window().layoutIfNeeded();
    return screen;
}

// The first argument is the pixel scale and the second turns the frosted pane on; ArgNames below
// labels them in that order.
void paintFrame(benchmark::State& state) {
    const bool frosted = state.range(1) != 0;
    const double scale = static_cast<double>(state.range(0));
    ui::UiHarness h({390, 844});
    const auto screen = playLikeScreen(h, frosted);
    QImage frame(static_cast<int>(390 * scale), static_cast<int>(844 * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // At scale 2 the image has 780 x 1688 pixels, and this ratio lets the painter go on working in
    // 390 x 844 coordinates.
    frame.setDevicePixelRatio(scale);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        h.window().render(painter);
        // Makes the compiler treat the painted pixels as used, so their writes are not dropped.
        benchmark::ClobberMemory();
    }
}

} // namespace

// Two scales, each with and without the pane, make four runs.
BENCHMARK(paintFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"scale", "frosted"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt chooses its platform plugin when the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before anything is painted and outlive the runs.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
