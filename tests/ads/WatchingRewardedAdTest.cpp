/*
 * Drives the prompt that asks whether to watch a rewarded ad, from the request through the dialog
 * to the answer. Each test asks through the helper, advances the harness clock so that the dialog
 * comes up, taps or presses keys, and advances again so that the dismissal ends and the answer
 * arrives. The choice not to be asked again lives in the defaults store, so it carries over from
 * one request to the next. The last test covers the separate alert shown when no ad could be
 * loaded.
 */
#include "AdTestSupport.h"
#include "ads/AdImages.h"
#include "ads/ConfirmWatchingAdVideoVC.h"
#include "ads/WatchingRewardedAdHelper.h"
#include "controls/ZZButton.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

class WatchAdPrompt : public ::testing::Test, protected AdFixture {
protected:
    // Asks as the undo gate does and lets the dialog come up.
    void ask() {
        WatchingRewardedAdHelper::askWatchingRewardedAdInVC(screen, adImage("icon_undo_colored.png"), "+3",
                                                            answers.completion());
        // The dialog comes up over time, so dialog() is read after the clock has moved past the
        // presentation.
        harness.advance(0.3);
    }
    ConfirmWatchingAdVideoVC* dialog() {
        // Gives null both when nothing is presented and when the presented screen is of another
        // type. The pointer doesn't own the dialog, so it must not be used after the dismissal has
        // ended.
        return dynamic_cast<ConfirmWatchingAdVideoVC*>(screen->presentedScreen().get());
    }
    std::optional<bool> storedChoice() {
        // Keeps three states apart: true, false and nothing stored.
        return defaults.store().boolForKey("KEY_NO_ASKING_CONFIRM_WATCHING_AD_AGAIN");
    }

    Answers answers;
};

TEST_F(WatchAdPrompt, TheDialogShowsTheIconAndRewardCentredOverABlur) {
    ask();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->imageView().image().isNull());
    EXPECT_EQ(dialog()->labelViewAmountReward().text(), "+3");
    EXPECT_NE(harness.find("watchingAdBlur"), nullptr);
    const QRectF frame = dialog()->view().frame();
    // The middle of a 390 by 844 screen: 390 / 2 = 195 and 844 / 2 = 422.
    EXPECT_EQ(frame.center(), QPointF(195, 422));
    EXPECT_LE(frame.width(), 0.95 * 390);
    EXPECT_LE(frame.height(), 0.6 * 844);
    EXPECT_EQ(dialog()->view().layer().cornerRadius(), 8);
    // Showing the dialog must not answer by itself; the caller waits for a button.
    EXPECT_TRUE(answers.received.empty());
}

TEST_F(WatchAdPrompt, TheAnswerAndTheCheckboxDecideWhatIsStored) {
    // Confirming stores the checkbox state, ticked or not. Closing stores nothing even when
    // ticked, so a refusal can't silence later prompts.
    const struct {
        const char* name;
        bool tick;
        bool confirm;
        std::optional<bool> stored;
    } cases[] = {
        {"confirm, ticked", true, true, true},
        {"confirm, unticked", false, true, false},
        {"close, ticked", true, false, std::nullopt},
        {"close, unticked", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stores true, which would make the next request answer at once with no
        // dialog, so the key is cleared before each case.
        defaults.store().removeObjectForKey("KEY_NO_ASKING_CONFIRM_WATCHING_AD_AGAIN");
        answers.received.clear();
        ask();
        ASSERT_NE(dialog(), nullptr);
        if (c.tick)
            harness.tap(dialog()->checkBoxView());
        EXPECT_EQ(dialog()->checkBoxView().isSelected(), c.tick);
        // The cast gives both arms of the conditional one type, ui::View, as the two buttons are
        // passed to the same tap call.
        harness.tap(c.confirm ? static_cast<ui::View&>(dialog()->buttonConfirm()) : dialog()->buttonClose());
        // The clock hasn't moved since the tap, so this sees the state in between: the blur is
        // gone, the dialog is still presented and the caller has heard nothing. The answer may
        // come once the screen is free again.
        EXPECT_EQ(harness.find("watchingAdBlur"), nullptr) << "the blur goes before the dialog's dismissal";
        EXPECT_NE(dialog(), nullptr);
        EXPECT_TRUE(answers.received.empty()) << "the answer follows the dismissal";
        harness.advance(0.25);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(answers.received, std::vector<bool>{c.confirm});
        EXPECT_EQ(storedChoice(), c.stored);
    }
}

TEST_F(WatchAdPrompt, OnceTheChoiceNotToAskIsStoredTheAnswerIsYesAtOnceAlsoAfterARestart) {
    ask();
    harness.tap(dialog()->checkBoxView());
    harness.tap(dialog()->buttonConfirm());
    harness.advance(0.25);
    answers.received.clear();
    defaults.restart();

    // No time is advanced after this call, so the answer has to arrive within it. The empty image
    // does no harm here because no dialog is built to show it.
    WatchingRewardedAdHelper::askWatchingRewardedAdInVC(screen, QImage(), "+1", answers.completion());
    EXPECT_EQ(answers.received, std::vector<bool>{true});
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

TEST_F(WatchAdPrompt, AStoredValueThatIsNoBooleanStillAsks) {
    defaults.restartWith(R"({"KEY_NO_ASKING_CONFIRM_WATCHING_AD_AGAIN": {"string": "YES"}})");
    // The text "YES" is not a stored boolean, so it doesn't count as the choice to skip the
    // dialog.
    ask();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_TRUE(answers.received.empty());
}

TEST_F(WatchAdPrompt, TheDialogAnswersOnceHoweverOftenItIsPressed) {
    ask();
    // The pointer is kept because all three taps come before the clock moves, while the dialog is
    // still presented. The first tap settles the answer as yes; the later close must not add a no.
    ConfirmWatchingAdVideoVC* shown = dialog();
    harness.tap(shown->buttonConfirm());
    harness.tap(shown->buttonConfirm());
    harness.tap(shown->buttonClose());
    harness.advance(0.5);
    EXPECT_EQ(answers.received, std::vector<bool>{true});
}

// Escape answers as the close button, Return as the confirm button; other keys are not the dialog's.
TEST_F(WatchAdPrompt, EscapeClosesAndReturnConfirms) {
    for (const auto& [key, confirmed] :
         {std::pair{ui::Key::Escape, false}, std::pair{ui::Key::Return, true}}) {
        answers.received.clear();
        ask();
        ASSERT_NE(dialog(), nullptr);
        // An unhandled key reports false and leaves the dialog up, so the key under test still
        // finds it.
        EXPECT_FALSE(harness.window().keyPressed(ui::Key::Left));
        EXPECT_TRUE(harness.window().keyPressed(key));
        harness.advance(0.25);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(answers.received, std::vector<bool>{confirmed});
    }
}

TEST_F(WatchAdPrompt, AScreenThatCannotPresentTheDialogAnswersNo) {
    // The sheet already occupies the screen's one place for a presented screen. The request must
    // still be answered, with no, and must not leave its blur behind.
    auto sheet = std::make_shared<ui::Screen>();
    screen->present(sheet, false, ui::Presentation::centredSheet({100, 100}));
    ask();
    EXPECT_EQ(answers.received, std::vector<bool>{false});
    EXPECT_EQ(harness.find("watchingAdBlur"), nullptr);
}

// Stands in for the platform's opener: it records each address instead of opening it, and reports
// success. An empty `settings` plays a platform without a settings page.
struct SettingsUrlOpener final : services::UrlOpener {
    std::optional<QUrl> settings;
    std::vector<QUrl> opened;
    bool openURL(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
    std::optional<QUrl> applicationSettingsURL() const override { return settings; }
};

TEST_F(WatchAdPrompt, TheNotLoadedAlertOffersSettingsOnlyWhereThereAreSome) {
    const struct {
        std::optional<QUrl> settings;
        std::vector<std::string> buttons;
    } cases[] = {
        {std::nullopt, {"CLOSE"}},
        {QUrl("https://settings.example/cube"), {"CLOSE", "Settings"}},
    };
    for (const auto& c : cases) {
        auto opener = std::make_shared<SettingsUrlOpener>();
        opener->settings = c.settings;
        // Installed before the alert is requested, since the opener decides which buttons the
        // alert gets.
        services::UrlOpener::setShared(opener);
        WatchingRewardedAdHelper::alertUserAwardedAdNotLoadedInVC(screen);
        harness.advance(0.3);
        auto* alert = dynamic_cast<ui::Alert*>(screen->presentedScreen().get());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Could not load Ad");
        EXPECT_EQ(alert->message(), "Check your internet connection");
        std::vector<std::string> buttons;
        for (const auto& action : alert->actions())
            buttons.push_back(action.title);
        EXPECT_EQ(buttons, c.buttons);
        // The last button is CLOSE in the first case and Settings in the second, so the same tap
        // should open nothing at first and one address afterwards. Both end with the alert gone.
        harness.tap(*harness.find(c.buttons.back()));
        harness.advance(0.3);
        EXPECT_EQ(screen->presentedScreen(), nullptr);
        EXPECT_EQ(opener->opened.size(), c.settings ? 1u : 0u);
    }
    // The opener is shared by the whole process, so it is taken out again before other tests run.
    services::UrlOpener::setShared(nullptr);
}

} // namespace
