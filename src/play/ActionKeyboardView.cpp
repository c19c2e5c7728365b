/*
 * Builds sixteen keys, lays them out in two blocks on either side of a thin line, and turns a
 * touch into one call on the delegate. The constructor gives each key an integer tag, which is the
 * link from a touched key back to its table entry: buttonDidTap decodes it into a notation or a
 * pair of directions. Frames are set in layoutSubviews, which sizes the two containers first
 * because the key grids divide up the containers' bounds.
 */
#include "play/ActionKeyboardView.h"

#include "controls/ButtonLook.h"
#include "platform/ui/Font.h"
#include "platform/ui/Transaction.h"
#include "play/PlayResources.h"

#include <algorithm>

namespace {

// Tags from 100 up belong to the whole-cube keys and 0 to 11 to the layer keys. The ranges must
// stay apart, since buttonDidTap tells the two kinds by one comparison.
constexpr int cubeKeyTagBase = 100;
const foundation::Color keyTitleColor{0.827, 0.827, 0.827, 1.0};
const foundation::Color separatorColor{0.5, 0.5, 0.5, 1.0};
// The enabled tool-button tint of the game's colour table: white at level 0.9.
const foundation::Color buttonTintColor{0.9, 0.9, 0.9, 1.0};

} // namespace

// An entry's index sets its key's tag, its slot in m_cubeKeys and its cell in the layout.
// Reordering the entries would make an accessor such as buttonRotateCubeH_CCW() return a different
// key.
const std::array<ActionKeyboardView::CubeKey, 4> ActionKeyboardView::cubeKeys{{
    {"icon_rotate_cube_h_ccw.png", 1, +1},
    {"icon_rotate_cube_h_cw.png", 1, -1},
    {"icon_rotate_cube_v_ccw.png", 2, +1},
    {"icon_rotate_cube_v_cw.png", 2, -1},
}};

ActionKeyboardView::ActionKeyboardView() {
    setName("actionKeyboard");
    addSubview(m_rotatingLayerButtonsContainer);
    addSubview(m_rotatingCubeButtonsContainer);
    addSubview(m_separatorLineView);
    // The handler holds a bare this, so a key kept by a caller through buttons() must not be
    // touched after the keyboard is gone.
    const auto tapped = [this](ui::Control& key) { buttonDidTap(key); };
    for (std::size_t row = 0; row < rotatingLayerActions.size(); ++row) {
        std::vector<std::shared_ptr<ui::Button>> keys;
        for (std::size_t column = 0; column < rotatingLayerActions[row].size(); ++column) {
            auto key = std::make_shared<ui::Button>(ui::Button::Type::System);
            const std::string notation = rotatingLayerActions[row][column];
            key->setName("key." + notation);
            key->setTitle(notation);
            key->setTitleColor(keyTitleColor, ui::Control::Normal);
            key->setTitleColor(keyTitleColor, ui::Control::Selected);
            key->titleLabel().setFont(ui::boldSystemFont(keyFontSize));
            // Numbers run along the rows: "D'" in row 1, column 5 gets 1 * 6 + 5 = 11, and
            // buttonDidTap recovers the place as 11 / 6 = 1 and 11 % 6 = 5.
            key->setTag(static_cast<int>(row * 6 + column));
            key->addAction(ui::ControlEvent::TouchDown, tapped);
            m_rotatingLayerButtonsContainer->addSubview(key);
            keys.push_back(key);
        }
        m_buttons.push_back(std::move(keys));
    }
    for (std::size_t i = 0; i < cubeKeys.size(); ++i) {
        auto key = std::make_shared<ui::Button>(ui::Button::Type::Custom);
        const std::string image = cubeKeys[i].image;
        key->setName("key." + image.substr(0, image.find('.')));
        key->setTag(cubeKeyTagBase + static_cast<int>(i));
        key->addAction(ui::ControlEvent::TouchDown, tapped);
        key->setImage(controls::look::imageTintedWithColor(playImage(image), buttonTintColor),
                      ui::Control::Normal);
        m_rotatingCubeButtonsContainer->addSubview(key);
        m_cubeKeys[i] = key;
    }
    m_separatorLineView->setBackgroundColor(separatorColor);
    layer().setCornerRadius(8.0);
}

void ActionKeyboardView::layoutSubviews() {
    const double W = bounds().width();
    const double H = bounds().height();
    // The layer keys take 5.5 parts of 8. With W = 320 they get 220, the line stands at 224.5 and
    // the cube keys get the 90 from 230 on.
    const double w1 = W * 5.5 / 8.0;
    m_rotatingLayerButtonsContainer->setFrame({0.0, 0.0, w1, H});
    m_separatorLineView->setFrame({w1 + 4.5, 0.1 * H, 1.0, 0.8 * H});
    // The gap of 10 comes out of the cube keys' share. The floor of 5 takes over when W is below
    // 48, so the width cannot reach zero or turn negative.
    m_rotatingCubeButtonsContainer->setFrame({w1 + 10.0, 0.0, std::max(W - 10.0 - w1, 5.0), H});
    rotatingLayerButtonsContainerViewSizeDidChange();
    rotatingCubeButtonsContainerViewSizeDidChange();
}

void ActionKeyboardView::rotatingLayerButtonsContainerViewSizeDidChange() {
    const QSizeF size = m_rotatingLayerButtonsContainer->bounds().size();
    const double w = size.width() / 6.0;
    const double h = size.height() / 2.0;
    for (std::size_t r = 0; r < m_buttons.size(); ++r) {
        for (std::size_t c = 0; c < m_buttons[r].size(); ++c) {
            m_buttons[r][c]->setFrame({static_cast<double>(c) * w, static_cast<double>(r) * h, w, h});
        }
    }
}

void ActionKeyboardView::rotatingCubeButtonsContainerViewSizeDidChange() {
    const QSizeF size = m_rotatingCubeButtonsContainer->bounds().size();
    const double a = size.width() / 2.0;
    const double b = size.height() / 2.0;
    // Keys are square, so the shorter cell side decides: a 90 by 80 container has cells of 45 by
    // 40 and keys of 40 by 40, each at its cell's top left corner.
    const double m = std::min(a, b);
    // The order follows cubeKeys and goes down the columns, which puts the two horizontal turns on
    // the left and the two vertical ones on the right.
    const std::array<QPointF, 4> origins{QPointF(0, 0), QPointF(0, b), QPointF(a, 0), QPointF(a, b)};
    for (std::size_t i = 0; i < m_cubeKeys.size(); ++i) {
        m_cubeKeys[i]->setFrame({origins[i], QSizeF(m, m)});
        m_cubeKeys[i]->setImageEdgeInsets({0.1 * b, 0.1 * a, 0.1 * b, 0.1 * a});
    }
}

void ActionKeyboardView::buttonDidTap(ui::Control& key) {
    // The completion holds the key weakly: the key's own layer keeps the completion until it runs.
    std::weak_ptr<ui::View> pressed = key.weak_from_this();
    ui::animate(
        pressStepDuration, [&] { key.setTransform(QTransform::fromScale(pressScale, pressScale)); },
        [pressed] {
            if (const auto view = pressed.lock()) {
                ui::animate(pressStepDuration, [&] { view->setTransform(QTransform()); });
            }
        });
    // The delegate is looked up after the animation has been requested, so a key still reacts to
    // the finger when nobody listens. The locked pointer keeps the delegate alive until its call
    // returns.
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    const int tag = key.tag();
    if (tag >= cubeKeyTagBase) {
        const CubeKey& cube = cubeKeys[static_cast<std::size_t>(tag - cubeKeyTagBase)];
        delegate->rotatingCubeButtonClickedWithGestureDirection(cube.gestureDirection,
                                                                cube.rotationDirection);
    } else {
        delegate->rotatingLayerButtonClicked(
            rotatingLayerActions[static_cast<std::size_t>(tag / 6)][static_cast<std::size_t>(tag % 6)]);
    }
}
