#pragma once

#include <QImage>
#include <QPainterPath>
#include <string>

// The texts and pictures of face marks and their guiding lines.

// The number of a mark's k-th line (from 1): the circled number for 1 to 50, the decimal number after.
std::string circledNumberText(long k);
// The line's label: its number, followed by ":" and the turn's notation when there is one.
std::string guidingLineLabelText(long k, const std::string& notation);

// The mark's label as the sticker shows it: grey text centred in a 100 x 100 picture, its font as large as
// the label's length allows.
QImage faceMarkLabelImage(const std::string& label);

// The label's outline at `pixelSize` (y down, baseline at y = 0) for an extruded 3D text. Circled numbers are
// drawn as a ring round their digits, since few fonts have all fifty of them; other characters come from
// the application's font.
QPainterPath guidingLineLabelOutline(const std::string& label, double pixelSize);
