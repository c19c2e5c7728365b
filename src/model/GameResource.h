#pragma once

#include "platform/foundation/Color.h"

#include <optional>
#include <string>

// The fixed look of the cube: the sticker colour and colour name of each colour number (the face index of
// the face that shows the colour when solved), the tool buttons' tints and the face-mark labels.
class GameResource {
public:
    // No colour and no name for a number outside 0..5.
    static std::optional<foundation::Color> UIColorForFaceIndex(int colorNumber);
    static std::optional<std::string> colorNameForFaceIndex(int colorNumber);

    static foundation::Color buttonTintColor();
    static foundation::Color buttontTintColorDisabled();

    // Marks 0..25 are the negative circled letters A..Z (U+1F150..U+1F169, as UTF-8); later marks read
    // "M26", "M27", ...
    static std::string NSStringFromFaceMarkId(unsigned long markId);
};
