// Renders the game scene of one cube to a PNG, after optional moves, through the same renderer the game
// window uses. Marks set with --mark get their guiding lines from the moves; --indicate shows one more move
// half way, with its turn arrow; --show2d shows the orbit view above the cube, after the moves. With --bench
// it renders frames and prints the mean frame time.
#include "model/GameSettings.h"
#include "model/StrictNotation.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/scene3d/gl/OffscreenRenderer.h"
#include "play/PlayResources.h"
#include "scene/GameScene.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One --mark as read from the command line. Whether a sticker exists there depends on the order,
// which may be given later on the line, so main checks it against the built cube.
struct Mark {
    ZZVector3i gridPosition;
    ZZFaceIndex face;
};

// The order and size here are the defaults for a single picture; parse() puts others in their
// place for a bench run. A benchFrames of 0 means no bench, and an empty indicate means no move
// was asked for.
struct Options {
    int order{3};
    std::string moves;
    std::vector<Mark> marks;
    std::string indicate;
    int width{720};
    int height{1280};
    std::string out{"scene.png"};
    int benchFrames{0};
    bool show2d{false};
};

constexpr const char* usageText =
    "usage: scene-shot [--order N] [--moves \"R U R'\"] [--size WxH] [--out file.png]\n"
    "                  [--mark X,Y,Z:FACE]... [--indicate MOVE]\n"
    "                  [--bench [frames]]   (bench: order 7 at 1280x720 unless given)\n"
    "                  [--show2d]           (the orbit view shown, after the moves)\n"
    "       scene-shot --help | --version\n"
    "  --mark marks the sticker of the cubie at grid position X,Y,Z on its side FACE (front,\n"
    "         right, back, left, up or down) before the moves\n"
    "  --indicate draws MOVE (one move) half way through, with its turn arrow\n";

// "X,Y,Z:FACE", the face by name.
bool parseMark(const char* text, Mark& mark) {
    // The place of a name in this array is the face index stored in the mark, so "front" gives 0
    // and "up" gives 4. Reordering the names would mark other sides.
    static const char* const names[] = {"front", "right", "back", "left", "up", "down"};
    char face[16] = {};
    // The width of 15 leaves room for the terminating zero in the 16 characters. A longer word is
    // cut to 15 and then matches none of the names.
    if (std::sscanf(text, "%d,%d,%d:%15s", &mark.gridPosition.x, &mark.gridPosition.y, &mark.gridPosition.z,
                    face) != 4)
        return false;
    for (int i = 0; i < 6; ++i)
        if (std::string(face) == names[i]) {
            mark.face = i;
            return true;
        }
    return false;
}

// A whole number from the text, or none when it holds anything else.
std::optional<int> wholeNumber(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // An unmoved end means there was no number at all, and a character left at end means text
    // after it, as in "3x". The range is checked while the value is still a long, before the cast
    // could change it.
    if (end == text || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// What is wrong with the command line, or nothing.
std::optional<std::string> parse(int argc, char** argv, Options& o) {
    // The values in o cannot show whether the user gave them or they are defaults, so these flags
    // record it: "--bench --order 3" must stay at order 3.
    bool sizeGiven = false;
    bool orderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        // Moves i on to the option's value and leaves it in v, or sets v to null at the end of the
        // line. It takes the argument even when it begins with a dash, so "--order -1" reaches the
        // range check below.
        auto next = [&]() { return v = i + 1 < argc ? argv[++i] : nullptr; };
        const auto missing = [&] { return "missing value after " + a; };
        if (a == "--order") {
            if (!next())
                return missing();
            const auto n = wholeNumber(v);
            if (!n)
                return "--order must be a whole number, not \"" + std::string(v) + "\"";
            o.order = *n;
            orderGiven = true;
        } else if (a == "--moves") {
            if (!next())
                return missing();
            o.moves = v;
        } else if (a == "--size") {
            if (!next())
                return missing();
            char rest = 0;
            // The extra %c finds text after the height: "640x480" converts two fields and passes,
            // "640x480p" converts three and "640" one, and both are refused.
            if (std::sscanf(v, "%dx%d%c", &o.width, &o.height, &rest) != 2)
                return "--size must be WIDTHxHEIGHT, not \"" + std::string(v) + "\"";
            sizeGiven = true;
        } else if (a == "--out") {
            if (!next())
                return missing();
            o.out = v;
        } else if (a == "--show2d") {
            o.show2d = true;
        } else if (a == "--mark") {
            Mark mark;
            if (!next())
                return missing();
            if (!parseMark(v, mark))
                return "--mark must be X,Y,Z:FACE, not \"" + std::string(v) + "\"";
            o.marks.push_back(mark);
        } else if (a == "--indicate") {
            if (!next())
                return missing();
            o.indicate = v;
        } else if (a == "--bench") {
            o.benchFrames = 60;
            // The frame count is optional. An argument that begins with a dash is left for the
            // next round of the loop, so "--bench --show2d" keeps the 60 frames.
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                const auto frames = wholeNumber(argv[++i]);
                if (!frames || *frames < 0)
                    return "--bench takes a number of frames, not \"" + std::string(argv[i]) + "\"";
                o.benchFrames = *frames;
            }
        } else if (a.rfind("-", 0) == 0) {
            return "unknown option " + a;
        } else {
            return "unexpected argument \"" + a + "\"";
        }
    }
    // Done after the loop so that --order and --size count wherever they stand, before --bench or
    // after it. With "--bench 0" this is skipped and the ordinary defaults stay.
    if (o.benchFrames > 0) {
        if (!orderGiven)
            o.order = 7;
        if (!sizeGiven)
            o.width = 1280, o.height = 720;
    }
    if (o.order < 1 || o.order > 7)
        return "--order must be 1 to 7, not " + std::to_string(o.order);
    if (o.width <= 0 || o.height <= 0)
        return "--size must be positive";
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // A pass of its own before parse(), so that help and the version are printed even when other
    // arguments are wrong.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("scene-shot %s\n", CUBE_VERSION);
            return 0;
        }
    }
    Options options;
    if (const auto problem = parse(argc, argv, options)) {
        return foundation::commandLineError("scene-shot", *problem);
    }
    std::vector<ZZRotationAction> moves;
    std::vector<ZZRotationAction> indicated;
    // Both texts are read with the final order before any scene is built, so a move that is
    // refused ends as a command line error.
    try {
        moves = strictRotationActionsForSolutionString(options.moves, options.order);
        indicated = strictRotationActionsForSolutionString(options.indicate, options.order);
    } catch (const std::invalid_argument& e) {
        return foundation::commandLineError("scene-shot", e.what());
    }
    if (indicated.size() > 1) {
        return foundation::commandLineError("scene-shot", "--indicate takes one move");
    }
    QGuiApplication app(argc, argv);
    foundation::ManualRunLoop loop;
    // The scene's animations run on this loop, whose time moves only in the advance() calls below.
    // The picture therefore does not depend on how fast the machine is.
    foundation::RunLoop::setMain(&loop);

    auto view = std::make_shared<scene3d::SceneView>();
    view->setBoundsSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    auto scene = GameScene::make(options.order);
    scene->setShowLogo(true);
    // The resting tilt from the settings, as the play screen passes it.
    const ZZVector3f tilt = GameSettings::sharedInstance().cubeOrientation();
    scene->setCubeOrientation({tilt.x, tilt.y, tilt.z});
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, options.width, options.height), view, false);
    scene->setSceneBackground(defaultSceneBackground());
    view->setScene(scene);
    view->setPointOfView(scene->cameraNode());
    // Marks go on before the moves: their positions refer to the unturned cube, and the turns need
    // them in place to draw guiding lines.
    for (const Mark& mark : options.marks) {
        const ZZCubeModel& model = *scene->cubeModel();
        const bool onSurface =
            std::any_of(model.allCubies().begin(), model.allCubies().end(),
                        [&](const ZZCubie& c) { return c.gridPosition() == mark.gridPosition; });
        // The order of the two tests matters: cubieAtPosition() is asked only about a position
        // known to hold a cubie. The second test refuses a side of that cubie that shows no
        // sticker.
        if (!onSurface || !model.cubieAtPosition(mark.gridPosition).isCurrentFaceletVisibleAt(mark.face)) {
            return foundation::commandLineError("scene-shot",
                                                "no sticker at " + std::to_string(mark.gridPosition.x) + "," +
                                                    std::to_string(mark.gridPosition.y) + "," +
                                                    std::to_string(mark.gridPosition.z) + " on that side");
        }
        scene->setFacemarkAt(mark.face, scene->_cubeNodeAtGridPosition(mark.gridPosition));
    }
    for (const ZZRotationAction& a : moves) {
        CubeTurn turn = a.turn();
        turn.addGuidingLines = true;
        scene->rotateLayers(turn, {});
    }
    // The markers drop and the labels fade in.
    loop.advance(0.5);
    if (options.show2d) {
        bool shown = false;
        scene->showCubeIn2DSceneWithScnViewVisibleFrame(QRectF(0, 0, options.width, options.height),
                                                        QSizeF(options.width, options.height),
                                                        [&shown] { shown = true; });
        // The callback sets shown from within advance(). It holds a reference to this local, which
        // stays valid because the block is left only after the callback has run.
        while (!shown)
            loop.advance(0.25);
    }
    // The turn lasts 1.0 s and the clock moves on 0.5 s, which leaves it half way. This must stay
    // the last use of the clock before rendering, since any further advance would carry the turn
    // on.
    if (!indicated.empty()) {
        CubeTurn turn = indicated.front().turn();
        turn.showingRotationIndication = true;
        scene->rotateLayers(turn, 1.0, {});
        loop.advance(0.5);
    }

    scene3d::OffscreenRenderer renderer;
    if (!renderer.isValid()) {
        std::fprintf(stderr, "scene-shot: %s\n", renderer.error().c_str());
        return 1;
    }
    // Rendered before the bench timer starts, so work done only for a first frame stays out of the
    // mean.
    QImage image = renderer.render(*view);
    if (image.isNull()) {
        std::fprintf(stderr, "scene-shot: rendering failed\n");
        return 1;
    }
    if (options.benchFrames > 0) {
        // Each frame turns the right layer a little so that nothing can be reused between frames; the orbit
        // view, when shown, follows the pose.
        const CubeTurn right{.layers = {options.order - 1}, .axis = 0};
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < options.benchFrames; ++f) {
            // The angle is measured from the resting pose and not added to the last one: with 60
            // frames it runs from 0 to 0.02 * 59 = 1.18 radians.
            scene->rotateLayersByAngle(right, 0.02 * f);
            renderer.draw(*view);
        }
        const std::chrono::duration<double, std::milli> total = std::chrono::steady_clock::now() - start;
        std::printf("order %d, %dx%d, %d frames%s: mean frame time %.2f ms\n", options.order, options.width,
                    options.height, options.benchFrames, options.show2d ? ", orbit view shown" : "",
                    total.count() / options.benchFrames);
        // Puts the layer back at rest and renders again, so the saved picture does not show the
        // pose of the last bench frame.
        scene->rotateLayersByAngle(right, 0.0);
        image = renderer.render(*view);
    }
    if (!image.save(QString::fromStdString(options.out))) {
        std::fprintf(stderr, "scene-shot: could not write %s\n", options.out.c_str());
        return 1;
    }
    // Printed only once the picture is saved; in a bench run the timing line comes before it.
    std::printf("%s\n", scene->cubeModel()->convertCubeToFaceletsString().c_str());
    // The loop is a local of main, so the global pointer to it is cleared before it is destroyed.
    foundation::RunLoop::setMain(nullptr);
    return 0;
}
