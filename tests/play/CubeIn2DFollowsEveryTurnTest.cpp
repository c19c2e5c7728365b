#include "../scene/OrbitTestSupport.h"
#include "PlayWindowFixture.h"
#include "play/GameScenePlayScene.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

// The play screen of one order with its real scene, driven the way the player drives it.
class CubeIn2DFollowsEveryTurn : public PlayCubeWindowTest {
protected:
    PlayCubeViewController& controller() { return *screen->controller(); }
    GameScene& gameScene() { return *dynamic_cast<GameScenePlayScene&>(controller().gameScene()).scene(); }

    // Waits until the screen is ready again (or solved), with every animation at rest.
    void settle() {
        for (int i = 0; i < 40 && controller().gameState() != GAME_STATE_READY &&
                        controller().gameState() != GAME_STATE_SOLVED;
             ++i) {
            background.runAll();
            harness.advance(0.5);
        }
        harness.advance(1.0);
    }

    // A drag from a random point of the visible frame (a sticker or beside the cube) along one direction,
    // to `quarters` quarter turns and a little, let go at `releaseSpeed`.
    void drag(std::mt19937& random, int quarters, double releaseSpeed) {
        const int direction = 1 + static_cast<int>(random() % 2);
        const PlayViewPoint at{std::uniform_real_distribution<>(40, 350)(random),
                               std::uniform_real_distribution<>(130, 700)(random)};
        auto pan = [&](PlayPanEvent::State state, double translation, double speed) {
            PlayPanEvent event;
            event.state = state;
            event.location = at;
            event.translation =
                direction == 1 ? PlayViewPoint{translation, 0} : PlayViewPoint{0, translation};
            event.velocity = direction == 1 ? PlayViewPoint{speed, 0} : PlayViewPoint{0, speed};
            controller().panGestureRecognizerDidFire(event);
        };
        const double angle = quarters * kQuarterTurn + std::uniform_real_distribution<>(-0.3, 0.3)(random);
        const double translation = controller().gameScene().convertGestureTranslationFromRotationAngle(angle);
        const double moving = translation < 0 ? -800 : 800;
        pan(PlayPanEvent::State::Began, 0, moving);
        for (int step = 1; step <= 4; ++step) {
            pan(PlayPanEvent::State::Changed, translation * step / 4, moving);
            harness.advance(0.02);
        }
        if (random() % 6 == 0) {
            pan(PlayPanEvent::State::Cancelled, translation, 0);
        } else {
            pan(PlayPanEvent::State::Ended, translation, releaseSpeed);
        }
    }

    // Presses the alert's action of that title, if an alert asks; what it starts has begun on return.
    void answerAlert(const std::string& title) {
        harness.advance(0.5);
        if (auto* action = harness.find(title)) {
            harness.tap(*action);
            harness.advance(0.5);
        }
    }

    void toggleView() { controller().button_showHideCubeIn2D_Clicked(); }

    std::shared_ptr<PlayCubeScreen> screen;
};

} // namespace

// Drags on stickers and beside the cube (let go, flung or given up), scrambles, undos, solves and hints,
// with the view shown and hidden in between, a show sometimes followed at once by a drag: whenever the view
// stands, every ball is at its place and shows the model's sticker there.
TEST_F(CubeIn2DFollowsEveryTurn, BallsShowTheModelAfterEveryKindOfTurnOfEveryOrder) {
    for (int n = 1; n <= 7; ++n) {
        screen = openScreen(n);
        std::mt19937 random(100 + n);
        int checks = 0;
        for (int step = 0; step < 24; ++step) {
            const std::string context = "order " + std::to_string(n) + " step " + std::to_string(step);
            // The view first, then a scramble under it; then anything.
            const unsigned kind = step == 0 ? 9 : step == 1 ? 5 : random() % 10;
            const bool solvable = n == 2 || n == 3;
            if (kind < 5) {
                drag(random, static_cast<int>(random() % 7) - 3, kind == 4 ? 900.0 : 0.0);
            } else if (kind == 5 && (step == 1 || random() % 4 == 0)) {
                controller().button_ScrambleCubesClicked();
                answerAlert("Scramble Again");
            } else if (kind == 6 || (kind == 8 && !solvable)) {
                controller().button_UndoClicked();
            } else if (kind == 7 && solvable) {
                controller().buttonSolveCubeTwoPhase_Clicked();
                answerAlert("Solve");
            } else if (kind == 8) {
                controller().buttonAIHinting_Clicked();
            } else {
                toggleView();
                // A drag at once, while the view is still sliding in or out.
                if (random() % 2 == 0) {
                    drag(random, 1, 0);
                }
            }
            settle();
            if (const auto& view = gameScene().scnScene_cubeIn2D()) {
                expectSpheresFollowModel(*view, *gameScene().cubeModel(), context);
                ++checks;
            }
        }
        // A 1x1 is won by any turn after its scramble, and the win hides the view.
        EXPECT_GT(checks, n == 1 ? 0 : 3) << "order " << n << ": the view was shown too seldom to tell";
    }
}
