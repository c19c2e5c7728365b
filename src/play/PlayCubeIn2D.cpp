/*
 * Slides the flat view in and out for the play screen's button and for the win. The object holds
 * no state but the screen reference: the showing flag, the button's look and its enabling live in
 * the screen and change in the slide's completion, which is bound to the screen's weak pointer.
 * Showing passes the metered gate; hiding does not.
 */
#include "play/PlayCubeIn2D.h"

#include "platform/foundation/WhileAlive.h"
#include "play/PlayCubeViewController.h"

using foundation::whileAlive;

void PlayCubeIn2D::button_showHideCubeIn2D_Clicked() {
    // Checked before either branch, so hiding by the button is refused outside READY too.
    if (m_screen.m_gameState != GAME_STATE_READY) {
        return;
    }
    if (m_screen.m_isCubeIn2D_showing) {
        _doHideCubeIn2DScene();
        return;
    }
    // The spend function travels as the show's completion, so the credit is taken after the slide
    // has ended.
    m_screen.m_services.meteredFeatureGate(
        PlayMeteredFeature::ShowCubeIn2D,
        whileAlive(m_screen.weak_from_this(), *this, [](PlayCubeIn2D& self, std::function<void()> spend) {
            self._doShowCubeIn2DSceneWithCompletion(std::move(spend));
        }));
}

void PlayCubeIn2D::_doShowCubeIn2DSceneWithCompletion(std::function<void()> completion) {
    PlayCubeViewController& screen = m_screen;
    screen._setButtonShowHideCubeIn2DEnabled(false);
    screen.m_gameScene->showCubeIn2DSceneWithScnViewVisibleFrame(
        screen.m_visibleFrame, screen.m_view.sceneViewBounds(),
        whileAlive(screen.weak_from_this(), [completion = std::move(completion)](PlayCubeViewController& s) {
            // Until this runs the flag still tells the old state, which is why the button stays
            // off during the slide.
            s.m_isCubeIn2D_showing = true;
            s.m_view.setCubeIn2DButtonShowing(true);
            s._setButtonShowHideCubeIn2DEnabled(true);
            if (completion) {
                completion();
            }
        }));
    screen.m_view.logUsageEvent("AppUsage_CubeIn2DScene_Show", screen.m_numLayers);
}

void PlayCubeIn2D::_doHideCubeIn2DScene() {
    PlayCubeViewController& screen = m_screen;
    screen._setButtonShowHideCubeIn2DEnabled(false);
    screen.m_gameScene->hideCubeIn2DSceneWithScnViewVisibleFrame(
        screen.m_visibleFrame, screen.m_view.sceneViewBounds(),
        whileAlive(screen.weak_from_this(), [](PlayCubeViewController& s) {
            s.m_isCubeIn2D_showing = false;
            s.m_view.setCubeIn2DButtonShowing(false);
            s._setButtonShowHideCubeIn2DEnabled(true);
        }));
    screen.m_view.logUsageEvent("AppUsage_CubeIn2DScene_Hide", screen.m_numLayers);
}

void PlayCubeIn2D::hideForWin(std::function<void()> completion) {
    PlayCubeViewController& screen = m_screen;
    // The next game on this screen starts with the view hidden, so one press shows it again.
    screen.m_gameScene->hideCubeIn2DSceneWithScnViewVisibleFrame(
        screen.m_visibleFrame, screen.m_view.sceneViewBounds(),
        whileAlive(screen.weak_from_this(), [completion = std::move(completion)](PlayCubeViewController& s) {
            // The scene is asked to hide in either case; flag and icon change only if the view was
            // showing. The completion must not be empty, as it is called unchecked.
            if (s.m_isCubeIn2D_showing) {
                s.m_isCubeIn2D_showing = false;
                s.m_view.setCubeIn2DButtonShowing(false);
            }
            completion();
        }));
}
