/*
 * Gives FontSizeUtility, once per process, a maker that builds a font by name, or returns none for
 * a name the interface layer lacks.
 */
#include "controls/InterfaceFonts.h"

#include "controls/FontSizeUtility.h"
#include "platform/ui/Font.h"

#include <mutex>

void installInterfaceFontMaker() {
    static std::once_flag once;
    std::call_once(once, [] {
        FontSizeUtility::setFontMaker([](const std::string& name, double size) -> std::optional<QFont> {
            if (!ui::fontExists(name)) {
                return std::nullopt;
            }
            return ui::makeFont(name, size);
        });
    });
}
