#pragma once

#include "platform/ui/Button.h"

// A plain button with rounded corners and a drop shadow in a darker shade of its background colour,
// taken when it is made (as when it is read from an interface file, whose colour is set first).
class CustomMenuButton : public ui::Button {
public:
    explicit CustomMenuButton(const QRectF& frame = {},
                              std::optional<foundation::Color> backgroundColor = {});

private:
    void configureButton();
};
