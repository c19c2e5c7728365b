/*
 * Presses the button that shows and hides the 2D cube view and checks the scene, the view and the
 * controller around each press. The scene changes as soon as the press is accepted, while the
 * controller reports the new state only once the slide has ended, so the tests advance the loop
 * between the two checks. Further cases cover a busy screen, the metered feature gate and a win.
 */
#include "PlayCubeFixture.h"

namespace {

class PlayCubeIn2DTest : public PlayCubeFixture {
protected:
    bool buttonEnabled() { return view.buttons[PlayButton::CubeIn2D]; }
};

} // namespace

TEST_F(PlayCubeIn2DTest, ThePressShowsTheViewAndTheNextHidesItWithTheButtonOffWhileItSlides) {
    load(3);
    EXPECT_TRUE(buttonEnabled());
    controller->button_showHideCubeIn2D_Clicked();
    EXPECT_FALSE(buttonEnabled());
    EXPECT_TRUE(scene->cubeIn2DShown);
    // The visible-portion frame of the layout and the 3D view's size.
    EXPECT_EQ(scene->cubeIn2DVisibleFrame.y, 120);
    EXPECT_EQ(scene->cubeIn2DVisibleFrame.height, 560);
    EXPECT_EQ(scene->cubeIn2DBounds.height, 844);
    EXPECT_EQ(view.usageEvents.back(), "AppUsage_CubeIn2DScene_Show");
    // The slide is still running at 0.5 s and over by 0.75 s. Until then the controller reports
    // the old state, although the scene has already been told to show the view.
    loop.advance(0.5);
    EXPECT_FALSE(controller->isCubeIn2D_showing());
    loop.advance(0.25);
    EXPECT_TRUE(controller->isCubeIn2D_showing());
    EXPECT_TRUE(buttonEnabled());
    EXPECT_EQ(view.cubeIn2DButtonShowing, true);

    controller->button_showHideCubeIn2D_Clicked();
    EXPECT_FALSE(buttonEnabled());
    EXPECT_FALSE(scene->cubeIn2DShown);
    EXPECT_EQ(view.usageEvents.back(), "AppUsage_CubeIn2DScene_Hide");
    loop.advance(0.75);
    EXPECT_FALSE(controller->isCubeIn2D_showing());
    EXPECT_TRUE(buttonEnabled());
    EXPECT_EQ(view.cubeIn2DButtonShowing, false);
}

TEST_F(PlayCubeIn2DTest, ThePressActsOnlyWhenTheScreenIsReady) {
    load(2);
    controller->button_ScrambleCubesClicked();
    loop.advance(0.1);
    EXPECT_FALSE(buttonEnabled());
    controller->button_showHideCubeIn2D_Clicked();
    EXPECT_FALSE(scene->cubeIn2DShown);
    // An order 2 scramble takes 1.2 s, so the press at 0.1 s falls inside it and is dropped, not
    // kept for later.
    loop.advance(5);
    EXPECT_TRUE(buttonEnabled());
    controller->button_showHideCubeIn2D_Clicked();
    EXPECT_TRUE(scene->cubeIn2DShown);
}

TEST_F(PlayCubeIn2DTest, ShowingTakesACreditOnceShownAndHidingIsFree) {
    std::vector<PlayMeteredFeature> asked;
    int spent = 0;
    meteredFeatureGate = [&](PlayMeteredFeature feature, std::function<void(std::function<void()>)> perform) {
        asked.push_back(feature);
        perform([&] { ++spent; });
    };
    load(3);
    controller->button_showHideCubeIn2D_Clicked();
    ASSERT_EQ(asked, std::vector<PlayMeteredFeature>{PlayMeteredFeature::ShowCubeIn2D});
    // Being allowed to perform costs nothing yet: the credit is taken through the inner callback,
    // which runs when the slide ends.
    EXPECT_EQ(spent, 0);
    loop.advance(0.75);
    EXPECT_EQ(spent, 1);
    controller->button_showHideCubeIn2D_Clicked();
    loop.advance(0.75);
    // Hiding does not go through the gate, so the count of requests stays at one.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(spent, 1);
}

// No credit and no ad: the gate does not perform.
TEST_F(PlayCubeIn2DTest, AGateThatDoesNotPerformShowsNothing) {
    meteredFeatureGate = [](PlayMeteredFeature, std::function<void(std::function<void()>)>) {};
    load(3);
    controller->button_showHideCubeIn2D_Clicked();
    loop.advance(1);
    EXPECT_FALSE(scene->cubeIn2DShown);
    EXPECT_FALSE(controller->isCubeIn2D_showing());
    EXPECT_TRUE(buttonEnabled());
}

TEST_F(PlayCubeIn2DTest, TheWinHidesTheViewSoTheNextGameShowsItAtTheFirstPress) {
    load(1);
    scramble();
    controller->button_showHideCubeIn2D_Clicked();
    loop.advance(0.75);
    ASSERT_TRUE(controller->isCubeIn2D_showing());
    // With a single layer, one quarter turn after the scramble is enough to win.
    drag(ZZVector3i{0, 0, 0}, 0, 1, 90);
    ASSERT_EQ(navigation->wins.size(), 1u);
    EXPECT_FALSE(scene->cubeIn2DShown);
    EXPECT_FALSE(controller->isCubeIn2D_showing());
    EXPECT_EQ(view.cubeIn2DButtonShowing, false);
    controller->button_ScrambleCubesClicked();
    ASSERT_TRUE(view.press("Scramble Again"));
    loop.advance(5);
    // Had the win left the view marked as showing, this press would hide it instead.
    controller->button_showHideCubeIn2D_Clicked();
    EXPECT_TRUE(scene->cubeIn2DShown);
}
