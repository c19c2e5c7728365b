#pragma once

#include <QImage>

// One picture of every control of the family in each of its states (buttons, switches, checkboxes, the
// slider, panels, the image-and-text control), the move keyboard, the stopwatch
// at a few times, an alert and the overlay, drawn by the real classes on a manual clock.
QImage renderGallery(double scale = 1.0);
