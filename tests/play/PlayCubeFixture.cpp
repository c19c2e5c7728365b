/*
 * Builds a play screen controller whose scene, solver, random source and background queue are all
 * in the test's hands. Loading wires these in and takes the controller through its appearance
 * calls, so it must come before the helpers that press, drag or read. Work then moves only when a
 * helper advances the loop or runs the queued tasks. The model in the scene and the controller's
 * action history can be compared at any point as facelet strings.
 */
#include "PlayCubeFixture.h"

#include "solvers/TPSolver.h"

#include <numbers>

PlayCubeFixture::PlayCubeFixture() = default;

PlayCubeFixture::~PlayCubeFixture() {
    // Released first because the services refer to members declared after the controller, such as
    // `randomScript` and `solverQueries`, which would otherwise be destroyed before it.
    controller.reset();
}

void PlayCubeFixture::load(int n) {
    numLayers = n;
    PlayCubeViewController::Services services;
    services.makeScene = [this](int layers) {
        auto made = std::make_shared<FakePlayCubeScene>(layers, loop);
        // The fixture keeps only a plain pointer; the shared pointer goes to the caller, so
        // `scene` is valid as long as that is held.
        scene = made.get();
        return made;
    };
    services.mainLoop = &loop;
    services.globalQueue = &executor;
    services.solver.canSolveCubeWithNumLayers = [](int layers) {
        return TPSolver::canSolveCubeWithNumLayers(layers);
    };
    services.solver.solutionForNumLayers = [this](int, const std::string& cubeFacelets, int maxDepth,
                                                  int64_t timeOut, int64_t timeMin, int verbose) {
        // Records the query and returns whatever `solverAnswer` holds when the task runs, not when
        // the button was pressed.
        solverQueries.push_back({cubeFacelets, maxDepth, timeOut, timeMin, verbose});
        return solverAnswer;
    };
    services.randomBelow = [this](uint32_t bound) {
        // Scripted values come first and are returned as they are, without regard to `bound`.
        // After that the seeded generator draws from 0 to `bound` - 1, so `bound` must be above 0.
        if (!randomScript.empty()) {
            const uint32_t value = randomScript.front();
            randomScript.pop_front();
            return value;
        }
        return std::uniform_int_distribution<uint32_t>(0, bound - 1)(random);
    };
    services.wideMoveEnabled = [this] { return wideMoves; };
    // Copied here, so a test must set the gate before loading. The switches for wide moves and
    // phone rotation are read through `this` at each call and can change later.
    services.meteredFeatureGate = meteredFeatureGate;
    services.rotatingCubeWithPhone = [this] { return rotatingCubeWithPhone; };
    controller = std::make_shared<PlayCubeViewController>(view, std::move(services));
    controller->setNumLayers(n);
    controller->setMainMenuNavigationDelegate(navigation);
    controller->viewDidLoad();
    controller->viewDidLayoutSubviews({0, 120, 390, 560});
    controller->viewDidAppear();
    // Delivers what was posted during loading, including the fake scene's setup callback.
    loop.runPending();
}

void PlayCubeFixture::scriptScramble(const std::vector<std::pair<int, int>>& turns) {
    for (const auto& [axis, layer] : turns) {
        // Flattened in the order of the draws: (1, 0) and (2, 1) become 1, 0, 2, 1.
        randomScript.push_back(static_cast<uint32_t>(axis));
        randomScript.push_back(static_cast<uint32_t>(layer));
    }
}

void PlayCubeFixture::scramble() {
    controller->button_ScrambleCubesClicked();
    // Time for the turns comes first, then the background tasks, then whatever those tasks posted
    // back to the loop.
    loop.advance(5.0);
    executor.runAll();
    loop.runPending();
}

PlayCubieHit PlayCubeFixture::hitOn(ZZVector3i position, ZZFaceIndex currentFace) const {
    const ZZCubie& cubie = scene->cubeModel().cubieAtPosition(position);
    // A hit names a sticker by its home face, not by where it points now. If the sticker from the
    // up face has been turned to the front, asking for the front gives the up direction; on a
    // solved cube both are the same.
    const ZZVector3i home = ZZDirectionOfFaceIndex(cubie.inverseLookupForFacelet(currentFace));
    return {position, ZZVector3fFromVector3i(home)};
}

void PlayCubeFixture::pan(PlayPanEvent::State state, int direction, double translation, double speed) {
    PlayPanEvent event;
    event.state = state;
    // Any point will do, since the fake scene's hit test ignores it and answers `nextHit`.
    event.location = {195, 400};
    event.translation = direction == 1 ? PlayViewPoint{translation, 0} : PlayViewPoint{0, translation};
    event.velocity = direction == 1 ? PlayViewPoint{speed, 0} : PlayViewPoint{0, speed};
    controller->panGestureRecognizerDidFire(event);
}

void PlayCubeFixture::drag(std::optional<ZZVector3i> position, ZZFaceIndex currentFace, int direction,
                           double degrees, double releaseSpeed) {
    // Set before the pan begins, so the controller finds it when it asks what is under the finger.
    scene->nextHit = position ? std::optional(hitOn(*position, currentFace)) : std::nullopt;
    // 90 degrees become 270 points and -45 degrees become -135.
    const double translation =
        scene->convertGestureTranslationFromRotationAngle(degrees * std::numbers::pi / 180);
    // The speed while moving follows the sign of the drag; `releaseSpeed` is passed on as given,
    // so the caller chooses its sign.
    const double moving = translation < 0 ? -800 : 800;
    pan(PlayPanEvent::State::Began, direction, 0, moving);
    pan(PlayPanEvent::State::Changed, direction, translation, moving);
    pan(PlayPanEvent::State::Ended, direction, translation, releaseSpeed);
    loop.advance(2.0);
}

void PlayCubeFixture::answerSolver(std::optional<std::string> solution) {
    // Must be in place before the tasks run, as the solver service reads it then. It stays set for
    // later queries.
    solverAnswer = std::move(solution);
    executor.runAll();
    loop.runPending();
}

std::string PlayCubeFixture::replayedHistory() const {
    ZZCubeModel model(numLayers);
    // Oldest action first, since turns about different axes give another cube in another order.
    for (const auto& action : controller->actionHistory()) {
        model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    }
    return model.convertCubeToFaceletsString();
}
