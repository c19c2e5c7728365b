/*
 * Passes each haptic straight to the one stored observer, if any; setting a new observer replaces
 * the one before it.
 */
#include "platform/services/Haptics.h"

namespace services {

namespace {
std::function<void(Haptic)>& observer() {
    static std::function<void(Haptic)> current;
    return current;
}
} // namespace

void playHaptic(Haptic haptic) {
    if (observer()) {
        observer()(haptic);
    }
}

void setHapticObserver(std::function<void(Haptic)> observer) {
    services::observer() = std::move(observer);
}

} // namespace services
