#pragma once

#include <functional>

// The taps a phone gives under the finger. A desktop has no haptic engine, so playing one does nothing
// but tell the observer, if one is set (tests keep a journal of them).
namespace services {

enum class Haptic { ImpactLight, ImpactMedium, ImpactDefault, SelectionChanged, NotificationSuccess };

void playHaptic(Haptic haptic);
// An empty function removes the observer.
void setHapticObserver(std::function<void(Haptic)> observer);

} // namespace services
