/*
 * Checks the sheet where the player picks a cube's order before a new game: the table between
 * orders and indices, the frame the sheet gets, the order it starts with, and what Cancel and
 * Return lead to. The fixture makes the menu the window's root, opens the sheet through the menu's
 * button and moves the manual clock on until it is up; later taps go by view name. The first two
 * tests call static functions and need no window. The parameterised test plays the same steps with
 * ads off and on, then reads the journal.
 */
#include "ShellFixture.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"
#include "shell/CubeRankCollectionViewCell.h"
#include "shell/CubeRanksList.h"
#include "shell/CustomPresentationController.h"
#include "shell/MainMenuViewController.h"
#include "shell/SelectGameRankViewController.h"

namespace {

class OrderSheetTest : public ShellFixture {
protected:
    // The base constructor has already dropped the shared menu of an earlier test, so this one
    // starts without its state.
    OrderSheetTest() { harness.window().setRootScreen(menu()); }

    std::shared_ptr<SelectGameRankViewController> openSheet() {
        tap("buttonNewGame");
        // The clock moves only here, so the sheet's opening must be played out before a test taps
        // in it. The result is null if the menu presents something else.
        harness.advance(0.5);
        return std::dynamic_pointer_cast<SelectGameRankViewController>(menu()->presentedScreen());
    }
    void tapOrder(int numLayers) { tap("cubeRank" + std::to_string(numLayers)); }
};

TEST(CubeRanksListTest, OrdersAndIndicesMapBothWaysWithOrderOneLast) {
    // Index i holds order i + 2 up to order 7, but index 6 holds order 1, so the mapping cannot be
    // done by arithmetic alone.
    const std::vector<int> orders{2, 3, 4, 5, 6, 7, 1};
    ASSERT_EQ(CubeRanksList::CUBE_RANKS_ITEMS().size(), orders.size());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CubeRanksList::cubeRankOfIndex(i), orders[static_cast<std::size_t>(i)]);
        EXPECT_EQ(CubeRanksList::indexOfCubeRank(orders[static_cast<std::size_t>(i)]), i);
        const auto& item = CubeRanksList::CUBE_RANKS_ITEMS()[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(orders[static_cast<std::size_t>(i)]);
        EXPECT_EQ(item.title, n + " x " + n);
        EXPECT_EQ(item.picture, "icon_cube_" + n + ".PNG");
    }
    // Order 8 and index 7 lie one past the end. The death checks run in a child process, so the
    // test itself goes on.
    EXPECT_DEATH(CubeRanksList::indexOfCubeRank(8),
                 "ERROR: Rank: 8 not found in CubeRanksList.CUBE_RANKS_ITEMS!");
    EXPECT_DEATH(CubeRanksList::cubeRankOfIndex(7), "CUBE_RANKS_ITEMS");
}

TEST(CustomPresentationControllerTest, FramesAreCappedAndCentredOnTheSafeAreasSize) {
    using C = CustomPresentationController;
    const QSizeF area(400, 800);
    // Without a fitting function the frame takes the cap of 95 % x 90 %: 400 x 0.95 = 380 and 800
    // x 0.9 = 720, centred at (400 - 380) / 2 = 10 and (800 - 720) / 2 = 40.
    EXPECT_EQ(C::frameOfPresentedViewInContainerView(area, {}), QRectF(10, 40, 380, 720));
    // The fitting size is asked for 90 % x 80 % of the area.
    QSizeF asked;
    const QRectF fits = C::frameOfPresentedViewInContainerView(area, [&](const QSizeF& target) {
        asked = target;
        return QSizeF(300, 500);
    });
    EXPECT_EQ(asked, QSizeF(360, 640));
    EXPECT_EQ(fits, QRectF(50, 150, 300, 500));
    // A size over the cap is cut on both sides, so 900 x 900 ends as the same 380 x 720.
    EXPECT_EQ(C::frameOfPresentedViewInContainerView(area, [](const QSizeF&) { return QSizeF(900, 900); }),
              QRectF(10, 40, 380, 720));
    EXPECT_EQ(C::frameOfPresentedViewInContainerView(QSizeF(0, 0), {}), QRectF(0, 0, 0, 0));
}

TEST_F(OrderSheetTest, TheSafeAreasOriginIsNotAddedToTheSheetsFrame) {
    harness.window().setSafeAreaInsets({40, 0, 0, 0});
    auto sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    const QSizeF fitting = sheet->view().sizeThatFits({});
    // The inset shortens the height used for centring to 804 but is not added to y, so the sheet
    // starts 40 higher than one centred inside the safe area.
    EXPECT_EQ(sheet->view().frame(), QRectF((390 - fitting.width()) / 2, (804 - fitting.height()) / 2,
                                            fitting.width(), fitting.height()));
}

TEST_F(OrderSheetTest, NewGameOffersOrderThreeOrTheKeptPlayScreensOrder) {
    auto sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->numLayersSelected(), 3);
    tap("buttonCancel");
    harness.advance(0.5);

    auto play = std::make_shared<PlayCubeScreen>();
    play->setNumLayers(6);
    harness.window().setRootScreen(play);
    harness.window().setRootScreen(menu());
    // The menu takes the order from the play screen it keeps, here 6, in place of 3.
    menu()->setCurrentPlayCubeVC(play);
    sheet = openSheet();
    EXPECT_EQ(sheet->numLayersSelected(), 6);
    EXPECT_TRUE(harness.find<CubeRankCollectionViewCell>("cubeRank6")->isSelected());
}

TEST_F(OrderSheetTest, CancelOnlyClosesTheSheetAndTakesTheBlurAway) {
    auto sheet = openSheet();
    ASSERT_NE(harness.find<ui::BlurView>("blur"), nullptr);
    // The order is changed first, so that Cancel has a choice to throw away.
    tapOrder(5);
    tap("buttonCancel");
    harness.advance(0.5);
    EXPECT_EQ(menu()->presentedScreen(), nullptr);
    EXPECT_EQ(harness.find("blur"), nullptr);
    EXPECT_EQ(harness.window().rootScreen(), menu());
}

struct OkCase {
    bool ads;
};

class OrderSheetOk : public OrderSheetTest, public ::testing::WithParamInterface<OkCase> {};

// The last order tapped wins; the new play screen comes without animation, and with ads on the new-game
// interstitial follows over it once it is on screen.
TEST_P(OrderSheetOk, OpensANewPlayScreenOfTheLastOrderTapped) {
    useAds(GetParam().ads);
    openSheet();
    tapOrder(2);
    tapOrder(7);
    tapOrder(5);
    // Drops what opening the sheet wrote, so the entries checked below come from Return onwards.
    journal.clear();
    EXPECT_TRUE(harness.window().keyPressed(ui::Key::Return));
    harness.advance(0.3);
    auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(harness.window().isTransitioning());
    ASSERT_NE(play->controller(), nullptr);
    EXPECT_EQ(play->controller()->numLayers(), 5);
    EXPECT_TRUE(logged("SelectGameRankViewController:: numLayersSelected=5"));
    EXPECT_TRUE(logged("GameWinViewController::completionHandler()! numLayerSelected=5"));
    const Journal interstitials = entries("present interstitial");
    if (GetParam().ads) {
        ASSERT_EQ(interstitials.size(), 1u);
        EXPECT_EQ(interstitials.front(), "present interstitial demo-units-0000000000000001/1000000003");
        // The new play screen must be the one asked to present, not the menu or the sheet that led
        // to it.
        EXPECT_EQ(loaders->presentedFrom.back(), play.get());
    } else {
        EXPECT_TRUE(interstitials.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(AdsOffAndOn, OrderSheetOk, ::testing::Values(OkCase{false}, OkCase{true}));

TEST_F(OrderSheetTest, TheSelectedOrderIsFramedInBlueAndItsPictureBounces) {
    auto sheet = std::make_shared<SelectGameRankViewController>();
    sheet->setNumLayersSelected(1);
    EXPECT_FALSE(sheet->isViewLoaded()) << "an order set before the view exists waits for it";
    // Calling view() to measure the sheet is what loads it. Presenting without animation lets the
    // cells be looked up at once.
    menu()->present(sheet, false, ui::Presentation::centredSheet(sheet->view().sizeThatFits({})));
    auto* last = harness.find<CubeRankCollectionViewCell>("cubeRank1");
    auto* other = harness.find<CubeRankCollectionViewCell>("cubeRank3");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isSelected());
    const ui::Layer& picture = last->imageView().layer();
    EXPECT_EQ(picture.borderWidth(), 3.0);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(picture.borderColor(), (foundation::Color{0.3, 0.3, 1.0, 1.0}));
    EXPECT_EQ(picture.cornerRadius(), 5.0);
    EXPECT_EQ(last->label().textColor(), (foundation::Color{1, 1, 1, 1}));
    EXPECT_EQ(other->imageView().layer().borderWidth(), 0.0);
    EXPECT_EQ(other->label().textColor(), (foundation::Color{0.8, 0.8, 0.8, 1}));
    // Read before the clock moves: the bounce lasts 0.25 s, so the advance of 0.3 s below runs
    // past its end and the picture is drawn at rest.
    const ui::Animation* bounce = picture.animationForKey("bounce");
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->duration, 0.25);
    EXPECT_EQ(bounce->values.size(), 6u);
    EXPECT_EQ(std::get<double>(bounce->values[1]), 1.3);

    // The picture shows the blue frame around the selected cube.
    harness.advance(0.3);
    const QImage shot = harness.render();
    // x = 1.5 is the middle of the 3 wide border, and half the height keeps clear of the rounded
    // corners.
    const QPointF corner =
        last->imageView().convertToWindow(QPointF(1.5, last->imageView().bounds().height() / 2));
    const QColor frame = shot.pixelColor(corner.toPoint());
    // A blue of 1.0 is 255 and a red of 0.3 about 77, so the limits leave room for blending at the
    // edge.
    EXPECT_GT(frame.blue(), 200);
    EXPECT_LT(frame.red(), 110);
}

} // namespace
