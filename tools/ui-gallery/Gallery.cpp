/*
 * Builds one tall sheet of the game's controls by rendering real views offscreen and painting the
 * results together. renderGallery collects five pictures, each from its own harness and clock: the
 * main sheet, the family sheet and three phone screens. Within a sheet, the build functions add
 * titled cards to a common root view, fill them with controls in chosen states and caption them.
 * The root has to be in the harness window before a control is touched, and the clock is moved by
 * hand so that timed effects are caught at a fixed moment.
 */
#include "Gallery.h"

#include "controls/ButtonGlowing.h"
#include "controls/CustomMenuButton.h"
#include "controls/GradientView.h"
#include "controls/ImageEffects.h"
#include "controls/ZZButton.h"
#include "controls/ZZButtonImageAndText.h"
#include "controls/ZZButtonWithBadge.h"
#include "controls/ZZCheckboxButton.h"
#include "controls/ZZCustomSlider.h"
#include "controls/ZZFramedUIView.h"
#include "controls/ZZImageTextButton.h"
#include "controls/ZZPaneView.h"
#include "controls/ZZSeparatorLineView.h"
#include "controls/ZZSwitchSquared.h"
#include "platform/ui/Alert.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Font.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"
#include "play/ActionKeyboardView.h"
#include "play/PlayResources.h"
#include "play/StopWatch.h"

#include <QPainter>

namespace {

using foundation::Color;

// Sizes are in points, not pixels. The build functions place controls at fixed offsets that rely
// on these values: with a margin of 30 a full-width card is 900 - 60 = 840 points wide, and the
// five raised keys end at 24 + 4 * 164 + 140 = 820 inside it.
constexpr double width = 900.0;
// The lowest card of the main sheet, the stopwatches, ends at 636 + 220 = 856, which leaves 34
// points below it. If this grows, renderGallery moves the phones and the family sheet down with
// it.
constexpr double mainHeight = 890.0;
constexpr double phoneWidth = 270.0;
constexpr double phoneHeight = 440.0;
constexpr double margin = 30.0;
// The lowest card of the family sheet ends at 362 + 150 = 512, so 28 points stay free under it.
constexpr double familyHeight = 540.0;

const Color white{1, 1, 1, 1};
const Color caption{1, 1, 1, 0.62};
const Color orange = Color::fromRGBA255(255, 149, 0);
const Color green = Color::fromRGBA255(52, 199, 89);
const Color blue = Color::fromRGBA255(10, 132, 255);
const Color red = Color::fromRGBA255(255, 69, 58);
const Color purple = Color::fromRGBA255(175, 82, 222);
const Color teal = Color::fromRGBA255(48, 176, 199);
const Color ink = Color::fromRGBA255(40, 36, 60);

// Only the gradient layer is sized here. The view gets no frame, so the caller must give it one of
// the same size.
std::shared_ptr<ui::View> backdrop(const QSizeF& size) {
    auto view = std::make_shared<ui::View>();
    auto gradient = ui::GradientLayer::make();
    gradient->setColors(
        {Color::fromRGBA255(28, 38, 84), Color::fromRGBA255(60, 30, 96), Color::fromRGBA255(22, 18, 44)});
    gradient->setFrame({QPointF(), size});
    view->layer().addSublayer(gradient);
    return view;
}

void addText(ui::View& parent, const std::string& text, const QRectF& frame, double size, const Color& color,
             bool bold = false, ui::TextAlignment alignment = ui::TextAlignment::Left) {
    auto label = std::make_shared<ui::Label>();
    label->setText(text);
    label->setFont(bold ? ui::boldSystemFont(size) : ui::systemFont(size));
    label->setTextColor(color);
    label->setAlignment(alignment);
    label->setFrame(frame);
    parent.addSubview(label);
}

// A captioned, softly lit card that groups one family of controls.
std::shared_ptr<ui::View> card(ui::View& parent, const std::string& title, const QRectF& frame) {
    auto panel = std::make_shared<ui::View>();
    panel->setFrame(frame);
    panel->setBackgroundColor(Color{1, 1, 1, 0.07});
    panel->layer().setCornerRadius(18.0);
    panel->layer().setBorderWidth(1.0);
    panel->layer().setBorderColor(Color{1, 1, 1, 0.12});
    parent.addSubview(panel);
    // The title is added to the parent rather than the panel and starts 26 points above the card,
    // so each card needs that much free room over it. The card at y 126 has its title from 100 to
    // 122, just clear of the subtitle that ends at 88.
    addText(parent, title, {frame.x() + 4, frame.y() - 26, frame.width(), 22}, 15, white, true);
    return panel;
}

// The control must already have its frame and be a direct subview of `panel`, since the label is
// placed in the panel's coordinates from that frame. A key at x 24, 140 wide and ending at y 76,
// gets a label from x 24 to 164 and y 88 to 104. The label stays 140 wide however narrow the
// control is, so where controls stand closer together than that the texts must be short.
void captionUnder(ui::View& panel, const ui::View& control, const std::string& text) {
    const QRectF f = control.frame();
    addText(panel, text, {f.center().x() - 70, f.bottom() + 12, 140, 16}, 12, caption, false,
            ui::TextAlignment::Center);
}

QImage tinted(const std::string& name, const Color& color) {
    return imageTintedWithColor(playImage(name), color);
}

// Returns the key to be shown mid-press.
std::shared_ptr<ZZButton> buildKeys(ui::View& root) {
    auto panel = card(root, "Raised keys", {margin, 126, width - 2 * margin, 120});
    struct Key {
        const char* title;
        Color color;
        const char* caption;
        bool picture;
        bool disabled;
    };
    const Key keys[] = {
        {"PLAY", orange, "Normal", false, false},
        {"PLAY", orange, "Pressed", false, false},
        {"Turn", blue, "With picture", true, false},
        {"Start a new game", green, "Long title, shrunk", false, false},
        {"SOLVE", red, "Disabled", false, true},
    };
    double x = 24;
    std::shared_ptr<ZZButton> pressed;
    for (const Key& k : keys) {
        auto key = std::make_shared<ZZButton>(QRectF(x, 22, 140, 54));
        key->setBackgroundColor(k.color);
        key->setTitleColor(white);
        key->setTitle(k.title);
        if (k.picture) {
            key->setImage(tinted("icon_rotate_cube_h_ccw.png", white));
        }
        key->setEnabled(!k.disabled);
        panel->addSubview(key);
        captionUnder(*panel, *key, k.caption);
        // The caption also picks out the key to return. renderMain dereferences the result without
        // a check, so one row has to keep exactly this text.
        if (std::string(k.caption) == "Pressed") {
            pressed = key;
        }
        x += 164;
    }
    return pressed;
}

void buildBadges(ui::View& root) {
    auto panel = card(root, "Tool buttons with badges", {margin, 292, width - 2 * margin, 122});
    struct Tool {
        const char* icon;
        std::optional<std::string> badge;
        const char* caption;
        unsigned state;
    };
    const Tool tools[] = {
        {"icon_rotate_cube_h_ccw.png", "3", "Credits left", ui::Control::Normal},
        {"icon_rotate_cube_h_cw.png", "12", "Two digits", ui::Control::Normal},
        {"icon_rotate_cube_v_ccw.png", std::string(), "No credits", ui::Control::Normal},
        {"icon_rotate_cube_v_cw.png", "5", "Highlighted", ui::Control::Highlighted},
        {"icon_rotate_cube_h_ccw.png", "2", "Selected", ui::Control::Selected},
        {"icon_rotate_cube_h_cw.png", "1", "Disabled", ui::Control::Disabled},
    };
    double x = 44;
    for (const Tool& t : tools) {
        auto tool = std::make_shared<ZZButtonWithBadge>(QRectF(x, 22, 58, 58));
        tool->setBackgroundColor(Color{0, 0, 0, 0.35});
        tool->layer().setCornerRadius(14.0);
        tool->setImage(tinted(t.icon, Color{0.9, 0.9, 0.9, 1}));
        // A second picture is registered for the selected state, so that selecting the button can
        // swap the grey tint for orange.
        tool->setImage(tinted(t.icon, orange), ui::Control::Selected);
        tool->setBadgeBackgroundColor(Color{1.0, 0.84, 0.04, 0.95});
        tool->setBadgeText(t.badge);
        // Each row names a single state, which these comparisons turn into flags. A Highlighted
        // row sets only the first one and stays enabled, while a Normal row matches none of them
        // and stays enabled too.
        tool->setHighlighted(t.state == ui::Control::Highlighted);
        tool->setSelected(t.state == ui::Control::Selected);
        tool->setEnabled(t.state != ui::Control::Disabled);
        panel->addSubview(tool);
        captionUnder(*panel, *tool, t.caption);
        x += 136;
    }
}

void buildMenuButtons(ui::View& root, std::vector<std::shared_ptr<ui::Button>>& pulsing) {
    auto panel = card(root, "Menu buttons, picture over title, glow", {margin, 460, width - 2 * margin, 130});
    struct Menu {
        const char* title;
        Color color;
        const char* caption;
        unsigned state;
    };
    const Menu menus[] = {
        {"New Game", purple, "Normal", ui::Control::Normal},
        {"Help", teal, "Highlighted", ui::Control::Highlighted},
        {"More Apps", teal, "Disabled", ui::Control::Disabled},
    };
    double x = 24;
    for (const Menu& m : menus) {
        auto menu = std::make_shared<CustomMenuButton>(QRectF(x, 26, 136, 46), m.color);
        menu->setTitle(m.title);
        menu->setTitleColor(white);
        menu->setTitleColor(Color{1, 1, 1, 0.45}, ui::Control::Disabled);
        menu->titleLabel().setFont(ui::boldSystemFont(17));
        menu->setHighlighted(m.state == ui::Control::Highlighted);
        menu->setEnabled(m.state != ui::Control::Disabled);
        panel->addSubview(menu);
        captionUnder(*panel, *menu, m.caption);
        x += 156;
    }
    // After three menu buttons x is 24 + 3 * 156 = 492, so this one starts at 498. It is taller
    // than the menu buttons, but both end near y 80 and 72, which keeps the captions roughly in
    // line.
    auto stacked = std::make_shared<ZZButtonImageAndText>(QRectF(x + 6, 14, 80, 66));
    stacked->setImage(tinted("icon_rotate_cube_v_ccw.png", white));
    stacked->setTitle("Rotate");
    stacked->titleLabel().setFont(ui::systemFont(12));
    panel->addSubview(stacked);
    captionUnder(*panel, *stacked, "Picture over title");
    x += 116;
    // The same button is made twice, at x 608 and 698, first with the steady glow and then with
    // the animated one. How far the pulse has got in the picture depends on the time renderMain
    // lets pass after this call.
    for (bool pulse : {false, true}) {
        auto capture = std::make_shared<ui::Button>();
        capture->setFrame({x, 26, 64, 46});
        capture->setImage(tinted("icon_rotate_cube_v_cw.png", white));
        capture->setBackgroundColor(Color{1, 1, 1, 0.12});
        capture->layer().setCornerRadius(12);
        panel->addSubview(capture);
        if (pulse) {
            controls::startAnimatingGlowingWithDuration(*capture, 0.5);
            pulsing.push_back(capture);
        } else {
            controls::showGlowingEffect(*capture);
        }
        captionUnder(*panel, *capture, pulse ? "Pulsing glow" : "Glow");
        x += 90;
    }
}

// The harness is needed because the press is a real tap sent through the window. The root must
// therefore already be attached to that window, and the keyboard must have its frame and parent
// before the centre of a button is worked out.
void buildKeyboard(ui::View& root, ui::UiHarness& h) {
    auto panel = card(root, "Move keyboard", {margin, 636, 444, 140});
    auto keyboard = std::make_shared<ActionKeyboardView>();
    // The height follows the width: a sixth of 384 is 64, and 1.4 times that is 89.6, so the
    // keyboard ends at 115.6 inside the 140-point card.
    keyboard->setFrame({30, 26, 384, 384.0 / 6.0 * 1.4});
    keyboard->setBackgroundColor(Color{0.08, 0.08, 0.12, 0.85});
    panel->addSubview(keyboard);
    // One key caught at the height of its press.
    h.tap(h.centreOf(*keyboard->buttons()[0][3]));
}

// Adds the watches in the order of the captions and leaves them all unstarted. renderMain
// addresses them by index to bring each to the time its caption promises, so the two orders must
// stay the same.
void buildStopwatches(ui::View& root, std::vector<std::shared_ptr<StopWatch>>& watches) {
    auto panel = card(root, "Stopwatch", {margin + 470, 636, width - 2 * margin - 470, 220});
    const char* captions[] = {"Ready", "Paused at 12.3 s", "One minute", "One hour"};
    for (int i = 0; i < 4; ++i) {
        auto face = std::make_shared<ui::View>();
        // Lays the faces out two to a row: the remainder picks the column and the quotient the
        // row. The last one, i = 3, lands at x 20 + 160 = 180 and y 16 + 100 = 116.
        face->setFrame({20.0 + (i % 2) * 160.0, 16.0 + (i / 2) * 100.0, 150, 62});
        face->setBackgroundColor(Color{0.93, 0.95, 0.90, 0.95});
        face->layer().setCornerRadius(10);
        panel->addSubview(face);
        auto watch = std::make_shared<StopWatch>();
        // Taken from the bounds, not the frame, because the watch lives inside the face. The inset
        // leaves it 138 x 54 points of the 150 x 62.
        watch->setFrame(face->bounds().adjusted(6, 4, -6, -4));
        face->addSubview(watch);
        watches.push_back(watch);
        addText(*panel, captions[i], {face->frame().x(), face->frame().bottom() + 4, 150, 14}, 11, caption,
                false, ui::TextAlignment::Center);
    }
}

QImage renderMain(double scale) {
    ui::UiHarness h({width, mainHeight});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto root = backdrop({width, mainHeight});
    root->setFrame({0, 0, width, mainHeight});
    screen->view().addSubview(root);
    addText(*root, "Cube Controls", {margin, 28, 600, 40}, 30, white, true);
    addText(*root, "Every control of the family in each state, drawn by the real classes",
            {margin, 68, 700, 20}, 14, caption);

    // The stopwatches come first because they need an hour on the clock. The other controls are
    // built after it has passed, so the animations and presses below begin close to the moment of
    // the picture.
    std::vector<std::shared_ptr<StopWatch>> watches;
    buildStopwatches(*root, watches);
    // Starts at 1, so the first watch is never started and shows the ready state.
    for (std::size_t i = 1; i < watches.size(); ++i) {
        watches[i]->start();
    }
    h.advance(12.3);
    watches[1]->pause();
    // The advances add up to each watch's time: 12.3, then 47.7 more to reach 60, then 3540 more
    // to reach 3600. A watch has to be halted right after its own step, or it would go on counting
    // through the next.
    h.advance(60.0 - 12.3);
    watches[2]->stop();
    h.advance(3600.0 - 60.0);
    watches[3]->stop();

    const auto pressedKey = buildKeys(*root);
    buildBadges(*root);
    std::vector<std::shared_ptr<ui::Button>> pulsing;
    buildMenuButtons(*root, pulsing);
    buildKeyboard(*root, h);
    h.advance(0.02);
    // The raised key early in its bounce, while it is still larger than at rest.
    h.touchDown(h.centreOf(*pressedKey), 7);
    // The key is touched between two equal steps, so it is 0.02 s into its press while the
    // keyboard tap is at least 0.04 s old. No release is sent, which keeps the key held in the
    // picture.
    h.advance(0.02);
    return h.render(scale);
}

// Fills the caller's harness with a small play screen that serves as the background for the alert
// and the overlays. The caller keeps the harness, because it still has to advance the clock and
// render.
std::shared_ptr<ui::Screen> samplePhoneScreen(ui::UiHarness& h) {
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto root = backdrop({phoneWidth, phoneHeight});
    root->setFrame({0, 0, phoneWidth, phoneHeight});
    screen->view().addSubview(root);
    auto play = std::make_shared<ZZButton>(QRectF(55, phoneHeight - 90, 160, 54));
    play->setBackgroundColor(orange);
    play->setTitleColor(white);
    play->setTitle("Scramble");
    root->addSubview(play);
    auto watch = std::make_shared<StopWatch>();
    watch->setFrame({60, 30, 150, 50});
    root->addSubview(watch);
    auto face = std::make_shared<ui::View>();
    face->setFrame({60, 30, 150, 50});
    face->setBackgroundColor(Color{0.93, 0.95, 0.90, 0.9});
    face->layer().setCornerRadius(10);
    // The watch was added before its background and has the same frame, so the face goes in at
    // index 1, between the button and the watch. Appended at the end, it would cover the digits.
    root->insertSubview(face, 1);
    return screen;
}

QImage renderAlert(double scale) {
    ui::UiHarness h({phoneWidth, phoneHeight});
    auto screen = samplePhoneScreen(h);
    auto alert =
        std::make_shared<ui::Alert>("Solve the cube?", "The stopwatch stops and the solution plays.");
    alert->addAction({"Solve", ui::AlertAction::Style::Default, {}});
    alert->addAction({"Dismiss", ui::AlertAction::Style::Cancel, {}});
    // As the sheets of the menu do: a dark frosted pane over the caller instead of a plain dimming.
    auto pane = std::make_shared<ui::BlurView>();
    pane->setFrame(screen->view().bounds());
    // Added before the alert is presented, so that it lies over the play screen but under the
    // alert.
    screen->view().addSubview(pane);
    ui::Presentation presentation = alert->presentation();
    // The alert's own presentation is kept except for the dimming, which is made fully transparent
    // so that it does not darken the frosted pane a second time.
    presentation.dimming = {0, 0, 0, 0};
    screen->present(alert, true, presentation);
    h.advance(0.4);
    return h.render(scale);
}

// Both modes get the same message and the same 0.3 s, so the two pictures differ by the mode
// alone.
QImage renderOverlay(double scale, ui::Overlay::Mode mode) {
    ui::UiHarness h({phoneWidth, phoneHeight});
    auto screen = samplePhoneScreen(h);
    ui::Overlay::show(screen->view(), mode, "Scramble the cube first!");
    h.advance(0.3);
    return h.render(scale);
}

void buildValueControls(ui::View& root) {
    auto panel = card(root, "Switches, checkboxes and slider", {margin, 52, 400, 260});
    const char* switchCaptions[] = {"Off", "On", "Disabled"};
    for (int i = 0; i < 3; ++i) {
        auto toggle = std::make_shared<ZZSwitchSquared>(QRectF(24 + i * 124, 22, 100, 40));
        toggle->setIsOn(i == 1);
        toggle->setEnabled(i != 2);
        // The fading of the disabled switch is set here by hand, on top of disabling it.
        toggle->setAlpha(i == 2 ? 0.5 : 1.0);
        panel->addSubview(toggle);
        captionUnder(*panel, *toggle, switchCaptions[i]);
    }
    struct Box {
        CheckBoxType style;
        bool on;
        bool fills;
        bool enabled;
        const char* caption;
    };
    const Box boxes[] = {
        {CheckBoxType::RoundRectangle, true, false, true, "On"},
        {CheckBoxType::RoundRectangle, false, false, true, "Off"},
        {CheckBoxType::Circle, true, true, true, "Circle, filled"},
        {CheckBoxType::Rectangle, true, false, false, "Disabled"},
    };
    double x = 34;
    for (const Box& b : boxes) {
        auto box = std::make_shared<ZZCheckboxButton>(QRectF(x, 104, 34, 34));
        box->setCheckBoxBorderStyle(static_cast<long>(b.style));
        box->setContainerColor(b.fills ? green : white);
        box->setCheckColor(white);
        box->setContainerFillsOnToggleOn(b.fills);
        box->setCornerRadius(6);
        box->setOn(b.on);
        box->setEnabled(b.enabled);
        panel->addSubview(box);
        captionUnder(*panel, *box, b.caption);
        // The boxes stand 92 points apart, less than the 140-point caption labels, so neighbouring
        // labels overlap by 48 points. Only the short, centred texts keep the words from touching.
        x += 92;
    }
    struct Slide {
        double value;
        double track;
        double thumb;
        Color thumbColor;
        const char* caption;
    };
    const Slide slides[] = {
        {0.35, 4, 31, white, "Slider"},
        {0.8, 10, 24, orange, "Thick track, small thumb"},
    };
    double y = 176;
    for (const Slide& sl : slides) {
        auto slider = std::make_shared<ZZCustomSlider>(QRectF(24, y, 170, 34));
        slider->setMinimumTrackTintColor(green);
        slider->setTrackLineWidth(sl.track);
        slider->setThumbSize(sl.thumb);
        slider->setThumbColor(sl.thumbColor);
        slider->setValue(sl.value);
        panel->addSubview(slider);
        // Slider captions go to the right, since rows 40 points apart with 34-point sliders leave
        // no room below. An offset of 8 centres the 18-point label on the slider: 8 + 18 + 8 = 34.
        addText(*panel, sl.caption, {206, y + 8, 170, 18}, 12, caption);
        y += 40;
    }
}

void buildImageTextButtons(ui::View& root) {
    auto panel = card(root, "Picture over text", {margin + 430, 52, width - 2 * margin - 430, 260});
    struct Item {
        const char* icon;
        const char* text;
        std::optional<std::string> badge;
        bool enabled;
        const char* caption;
    };
    const Item items[] = {
        {"icon_undo.png", "Undo", std::nullopt, true, "Normal"},
        {"icon_ai_hinting.png", "Hint", "3", true, "With badge"},
        {"icon_ai_solve.png", "Solve", "1", false, "Disabled"},
        {nullptr, "No picture", std::nullopt, true, "No picture"},
    };
    double x = 22;
    for (const Item& item : items) {
        auto button = std::make_shared<ZZImageTextButton>(QRectF(x, 30, 78, 96));
        // A null icon stands for a button without a picture, so the test has to come before the
        // name is used to load one.
        if (item.icon) {
            QImage icon = playImage(item.icon);
            // Makes the icon 56 points high whatever its size in pixels: one of 112 pixels gets a
            // ratio of 2. The ratio is set on a local QImage, which detaches from shared data when
            // changed, so other holders of the picture keep theirs. The tinted copy has to carry
            // the ratio on for the size to hold.
            icon.setDevicePixelRatio(icon.height() / 56.0);
            button->setImage(imageTintedWithColor(icon, white));
        }
        button->setText(std::string(item.text));
        button->setFontSize(14);
        button->setTextColor(white);
        button->setBadgeBackgroundColor(Color{1.0, 0.84, 0.04, 0.95});
        button->setBadgeTextColor(ink);
        button->setBadgeText(item.badge);
        button->setEnabled(item.enabled);
        panel->addSubview(button);
        captionUnder(*panel, *button, item.caption);
        x += 96;
    }
}

void buildPanels(ui::View& root) {
    auto panel = card(root, "Panels, frames and dividers", {margin, 362, width - 2 * margin, 150});
    auto shadowed = std::make_shared<ZZPaneView>(QRectF(24, 24, 120, 70));
    shadowed->setBackgroundColor(teal);
    shadowed->setShadow(true);
    panel->addSubview(shadowed);
    captionUnder(*panel, *shadowed, "Pane with shadow");
    auto rounded = std::make_shared<ZZPaneView>(QRectF(174, 24, 120, 70));
    rounded->setBackgroundColor(purple);
    rounded->setCornerRadius(14);
    panel->addSubview(rounded);
    captionUnder(*panel, *rounded, "Rounded pane");
    for (bool dented : {false, true}) {
        // The raised frame comes first at x 324 and the dented one 150 points further on, in step
        // with the two panes before them.
        auto framed = std::make_shared<ZZFramedUIView>(QRectF(dented ? 474 : 324, 24, 120, 70));
        framed->setBackgroundColor(Color::fromRGBA255(120, 120, 150));
        framed->setIsDented(dented);
        panel->addSubview(framed);
        captionUnder(*panel, *framed, dented ? "Framed, dented" : "Framed, raised");
    }
    auto gradient = std::make_shared<GradientView>(QRectF(624, 24, 70, 70));
    gradient->setColorStart(orange);
    gradient->setColorEnd(purple);
    gradient->layer().setCornerRadius(10);
    panel->addSubview(gradient);
    captionUnder(*panel, *gradient, "Gradient view");
    auto line = std::make_shared<ZZSeparatorLineView>();
    // An upright line: the frame is as wide as the line, 2 points, and 100 high. It ends at y 108
    // instead of 94, so its caption sits 14 points lower than its neighbours' and still ends at
    // 136 inside the 150-point card.
    line->setHorizontal(false);
    line->setLineWidth(2);
    line->setFrame({QPointF(760, 8), QSizeF(2, 100)});
    line->setBackgroundColor(white);
    panel->addSubview(line);
    captionUnder(*panel, *line, "Separator");
}

QImage renderFamily(double scale) {
    ui::UiHarness h({width, familyHeight});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto root = backdrop({width, familyHeight});
    root->setFrame({0, 0, width, familyHeight});
    screen->view().addSubview(root);
    buildValueControls(*root);
    buildImageTextButtons(*root);
    buildPanels(*root);
    // No touches are sent on this sheet, so one step of half a second after all cards are built is
    // enough.
    h.advance(0.5);
    return h.render(scale);
}

} // namespace

QImage renderGallery(double scale) {
    const QImage main = renderMain(scale);
    const QImage family = renderFamily(scale);
    // The order must match the captions further down, because both arrays are read with the same
    // index.
    const QImage phones[] = {renderAlert(scale), renderOverlay(scale, ui::Overlay::Mode::Spinner),
                             renderOverlay(scale, ui::Overlay::Mode::Text)};
    const double phonesTop = mainHeight;
    const double height = mainHeight + phoneHeight + 70 + familyHeight;
    // The canvas is made in pixels and then given the scale as its ratio, so the painting below
    // works in points. At scale 2 the 900 x 1940 points become 1800 x 3880 pixels; a fraction of a
    // pixel is cut off.
    QImage canvas(static_cast<int>(width * scale), static_cast<int>(height * scale),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    // The last colour of the backdrop gradient, used for the strip around the phones that neither
    // sheet covers.
    canvas.fill(QColor(22, 18, 44));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn at a point, the two sheets take their size from their own pixel ratio, so each must
    // carry the same scale as the canvas to fill its 900 points.
    p.drawImage(QPointF(0, 0), main);
    p.drawImage(QPointF(0, mainHeight + phoneHeight + 70), family);
    const char* captions[] = {"Alert over a frosted screen", "Overlay: spinner", "Overlay: short text"};
    // Three phones take 810 of the 900 points, and the remaining 90 are split into four gaps of
    // 22.5. The phones therefore start at x 22.5, 315 and 607.5.
    const double gap = (width - 3 * phoneWidth) / 4.0;
    for (int i = 0; i < 3; ++i) {
        // The phones run from y 920 to 1360 and the family sheet starts at 1400. The 70 points
        // added to the height are thus 30 above the phones, where the captions go, and 40 below.
        const QRectF frame(gap + i * (phoneWidth + gap), phonesTop + 30, phoneWidth, phoneHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(frame.adjusted(-8, -8, 8, 8), 26, 26);
        QPainterPath clip;
        clip.addRoundedRect(frame, 20, 20);
        // The rounded clip is meant for the phone picture only. Without the save and restore it
        // would also cut off this caption and everything drawn for the next phone.
        p.save();
        p.setClipPath(clip);
        // Given a whole rectangle, the picture is stretched to fill it, so its own pixel ratio
        // does not matter here as it does for the sheets.
        p.drawImage(frame, phones[i]);
        p.restore();
        p.setPen(QColor(255, 255, 255, 160));
        p.setFont(ui::systemFont(12));
        p.drawText(QRectF(frame.x(), frame.y() - 24, frame.width(), 18), Qt::AlignCenter, captions[i]);
    }
    return canvas;
}
