#pragma once

#include <cstdint>
#include <string>

// Receives the presses of the move keyboard; whether a press is acted on is the receiver's decision.
class ActionKeyboardDelegate {
public:
    virtual ~ActionKeyboardDelegate() = default;

    // A layer key was touched; `notation` is its title, one of "F" … "D'".
    virtual void rotatingLayerButtonClicked(const std::string& notation) = 0;
    // A whole-cube key was touched: gesture direction 1 horizontal or 2 vertical, rotation +1 or −1.
    virtual void rotatingCubeButtonClickedWithGestureDirection(long gestureDirection,
                                                               std::int32_t rotationDirection) = 0;
};
