#pragma once

#include "model/ZZRotationAction.h"
#include "platform/ui/Screen.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameScene;
class GameWinReplay;
class MainMenuNavigationDelegate;
class TurnSequencer;
namespace scene3d {
class Scene3DView;
}
namespace ui {
class Button;
class Label;
} // namespace ui

// The screen after a win: the playing time, the moves made, and the whole game replayed on a cube of its
// own, from the solved cube, over and over. From it the player plays the same order again or chooses a new
// one. It counts the solve for the review prompt and may show the game-over interstitial once.
class GameWinViewController : public ui::Screen {
public:
    // Where "Save picture..." writes; empty means the player cancelled. The desktop's file dialog unless
    // replaced.
    using PictureFileChooser = std::function<QString()>;

    GameWinViewController();
    ~GameWinViewController() override;

    // Set by the menu before the view loads, in this order.
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }
    void setNumLayers(std::int64_t numLayers) { m_numLayers = numLayers; }
    void setTimeIntervalElapsed(double seconds) { m_timeIntervalElapsed = seconds; }
    void setIndexAfterCubesScrambled(std::int64_t index) { m_indexAfterCubesScrambled = index; }
    void setActionHistory(std::vector<ZZRotationAction> history) { m_actionHistory = std::move(history); }

    std::int64_t numLayers() const { return m_numLayers; }
    double timeIntervalElapsed() const { return m_timeIntervalElapsed; }
    // The picture shared: the screen as it stood when its scene was set up, with the solved cube.
    const QImage& snapshotImage() const { return m_snapshotImage; }
    const std::shared_ptr<GameScene>& gameScene() const { return m_gameScene; }

    void buttonShareWithPictureClicked();
    void buttonPlayAgainClicked();
    void buttonNewGameClicked();

    static void setPictureFileChooser(PictureFileChooser chooser);

    // The application's foreground and background notices: the tilt takes the device's next attitude as its
    // new zero.
    void applicationDidChangeForegroundOrBackground();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void _gameScenedidSetup(GameScene& scene);
    void savePicture();
    void copyPicture();

    std::shared_ptr<GameScene> m_gameScene;
    std::shared_ptr<TurnSequencer> m_sequencer;
    std::shared_ptr<GameWinReplay> m_replay;
    QImage m_snapshotImage;
    bool m_gad_InterstitialAdGameOverShowed{false};
    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    double m_timeIntervalElapsed{0.0};
    std::int64_t m_numLayers{3};
    std::int64_t m_indexAfterCubesScrambled{0};
    std::vector<ZZRotationAction> m_actionHistory;

    std::shared_ptr<ui::Label> m_labelTimeInterval;
    std::shared_ptr<scene3d::Scene3DView> m_scnView;
    std::shared_ptr<ui::Button> m_buttonShare;
    std::shared_ptr<ui::Button> m_buttonNewGame;
    std::shared_ptr<ui::Button> m_buttonPlayAgain;
    std::shared_ptr<ui::Label> m_labelMoveSteps;
};
