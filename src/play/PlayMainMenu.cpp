/*
 * Holds one process-wide provider, empty until set, and asks it for the menu on demand.
 */
#include "play/PlayMainMenu.h"

namespace {
PlayMainMenu::Provider& provider() {
    static PlayMainMenu::Provider installed;
    return installed;
}
} // namespace

std::shared_ptr<PlayMainMenu> PlayMainMenu::shared() {
    return provider() ? provider()() : nullptr;
}

void PlayMainMenu::setProvider(Provider p) {
    provider() = std::move(p);
}
