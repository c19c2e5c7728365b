/*
 * Declares a view that owns its keys through shared pointers and finds them again by position:
 * layer keys by row and column, cube keys by a fixed index. The same positions serve the tags, the
 * layout and the accessors, so the tables and the containers of keys must keep the same order.
 */
#pragma once

#include "platform/ui/Button.h"
#include "play/ActionKeyboardDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The on-screen move keyboard: twelve keys for the quarter turns of the six faces and four keys that
// turn the whole cube. A press is reported the moment the finger lands, to a delegate the keyboard does
// not keep alive.
class ActionKeyboardView : public ui::View {
public:
    // The row and column here are also those of m_buttons and of the keys on screen. Rows must
    // stay six long, because the tags and the layout both count in sixes.
    static inline const std::array<std::array<const char*, 6>, 2> rotatingLayerActions{
        {{"F", "B", "L", "R", "U", "D"}, {"F'", "B'", "L'", "R'", "U'", "D'"}}};
    static constexpr double keyFontSize = 18.0;
    static constexpr double pressScale = 1.5;
    static constexpr double pressStepDuration = 0.1;

    ActionKeyboardView();

    // Null when no delegate was set or when it has since been destroyed.
    std::shared_ptr<ActionKeyboardDelegate> actionKeyboardDelegate() const { return m_delegate.lock(); }
    void setActionKeyboardDelegate(const std::weak_ptr<ActionKeyboardDelegate>& delegate) {
        m_delegate = delegate;
    }

    const std::vector<std::vector<std::shared_ptr<ui::Button>>>& buttons() const { return m_buttons; }
    // These four accessors rely on the order of cubeKeys. The constructor fills all the slots, so
    // the dereference is valid from then on.
    ui::Button& buttonRotateCubeH_CCW() const { return *m_cubeKeys[0]; }
    ui::Button& buttonRotateCubeH_CW() const { return *m_cubeKeys[1]; }
    ui::Button& buttonRotateCubeV_CCW() const { return *m_cubeKeys[2]; }
    ui::Button& buttonRotateCubeV_CW() const { return *m_cubeKeys[3]; }
    const ui::View& rotatingLayerButtonsContainer() const { return *m_rotatingLayerButtonsContainer; }
    const ui::View& rotatingCubeButtonsContainer() const { return *m_rotatingCubeButtonsContainer; }
    const ui::View& separatorLineView() const { return *m_separatorLineView; }

    void layoutSubviews() override;

private:
    struct CubeKey {
        const char* image;
        long gestureDirection;
        std::int32_t rotationDirection;
    };
    static const std::array<CubeKey, 4> cubeKeys;

    void rotatingLayerButtonsContainerViewSizeDidChange();
    void rotatingCubeButtonsContainerViewSizeDidChange();
    void buttonDidTap(ui::Control& key);

    std::shared_ptr<ui::View> m_rotatingLayerButtonsContainer{std::make_shared<ui::View>()};
    std::shared_ptr<ui::View> m_rotatingCubeButtonsContainer{std::make_shared<ui::View>()};
    std::shared_ptr<ui::View> m_separatorLineView{std::make_shared<ui::View>()};
    // Indexed by row, then column, as in rotatingLayerActions.
    std::vector<std::vector<std::shared_ptr<ui::Button>>> m_buttons;
    std::array<std::shared_ptr<ui::Button>, 4> m_cubeKeys;
    std::weak_ptr<ActionKeyboardDelegate> m_delegate;
};
