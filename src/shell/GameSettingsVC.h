#pragma once

#include "platform/ui/ImagePicker.h"
#include "platform/ui/Screen.h"

#include <memory>
#include <vector>

class GameBackgroundCollectionViewDatasource;
class GameBackgroundCollectionViewDelegate;
class ZZCheckboxButton;
class ZZCustomSlider;

namespace ui {
class Button;
class GridView;
class Label;
class TapGesture;
class View;
} // namespace ui

// The settings sheet the play screen presents over itself: sound, wide turns, turning the cube with the
// device and its automatic return to rest, the floor, the zoom, the cubie style, and the picture behind the
// cube, chosen from the catalogue or from a picture file of the player's. Every change is stored at once
// and told to the game settings' delegates (the play screen passes it on to its scene); each gives a short
// haptic tap, the zoom slider excepted. A touch outside the sheet or its close button dismisses it.
class GameSettingsVC : public ui::Screen, public ui::ImagePickerDelegate {
public:
    // The screen factory's group for the sheet.
    static constexpr const char* storyboardName = "GameSettingsVC";

    GameSettingsVC();
    ~GameSettingsVC() override;

    // The actions of the sheet's controls, as a press or a change of each calls them.
    void switchSoundOffChanged();
    void switchWideMoveEnabled_valueChanged();
    void sliderZoomCube_valueChanged();
    void switchCubeRotateWithPhone_valueChanged();
    void switchAutoRestoreCubeOrientation_valueChanged();
    void switchShowingFloorBackground_valueChanged();
    void _buttonItemCubeStyleBlackEdged_on_Clicked();
    void _buttonItemCubeStyleBlackEdged_off_Clicked();
    void _buttonChooseCustomBackbroundImage_Clicked();
    void _buttonClose_Clicked();
    // Escape and Return close the sheet as its close button does.
    bool keyPressed(ui::Key key) override;

    void imagePickerDidFinishPicking(ui::ImagePicker& picker, const ui::PickedImage& picked) override;
    void imagePickerDidCancel(ui::ImagePicker& picker) override;

    // The image picker, made on first use.
    ui::ImagePicker& imagePicker();

protected:
    std::shared_ptr<ui::View> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void _tapGestureRecognizer_fired();
    void _cubieStyleOfBlackEdgeSetting_changed(bool blackEdged);
    static void _userSettingChangedFeedback();
    void selectCurrentBackground();
    void showAlert(const std::string& message);
    std::shared_ptr<ZZCheckboxButton> addCheckbox(const char* name, const char* title,
                                                  void (GameSettingsVC::*action)());
    double naturalHeight(double width) const;

    std::shared_ptr<ui::ImagePicker> m_imagePicker;
    std::shared_ptr<GameBackgroundCollectionViewDatasource> m_collectionViewDataSource;
    std::shared_ptr<GameBackgroundCollectionViewDelegate> m_collectionViewDelegate;
    std::shared_ptr<ui::TapGesture> m_tapGestureRecognizer;
    std::weak_ptr<ui::View> m_recognizerHost;

    std::shared_ptr<ui::View> m_visualEffectView;
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::Button> m_buttonClose;
    std::shared_ptr<ZZCheckboxButton> m_switchSoundOff;
    std::shared_ptr<ZZCheckboxButton> m_switchWideMoveEnabled;
    std::shared_ptr<ZZCheckboxButton> m_switchCubeRotateWithPhone;
    std::shared_ptr<ZZCheckboxButton> m_switchAutoRestoreCubeOrientation;
    std::shared_ptr<ZZCheckboxButton> m_switchShowingFloorBackground;
    std::shared_ptr<ui::Label> m_zoomLabel;
    std::shared_ptr<ZZCustomSlider> m_sliderZoomCube;
    std::shared_ptr<ui::Label> m_styleLabel;
    std::shared_ptr<ui::Button> m_buttonItemCubeStyleBlackEdged_on;
    std::shared_ptr<ui::Button> m_buttonItemCubeStyleBlackEdged_off;
    std::shared_ptr<ui::Label> m_backgroundLabel;
    std::shared_ptr<ui::GridView> m_collectionViewGameBackground;
    std::shared_ptr<ui::Button> m_buttonChooseCustomBackbroundImage;
    std::vector<std::pair<std::shared_ptr<ui::Label>, std::shared_ptr<ZZCheckboxButton>>> m_rows;
};
