#pragma once

#include "scene/ZZOrbitCoord.h"

#include <cstdint>
#include <string>

// One sticker of the orbit view: its colour number (a face colour or a scan cluster, 0..5) and its place.
// Two balls are equal when they stand at the same place, whatever their colours.
struct ZZFaceletBall {
    int64_t faceletColor{0};
    ZZFaceletBallCoords faceletBallCoords;

    friend bool operator==(const ZZFaceletBall& a, const ZZFaceletBall& b) {
        return a.faceletBallCoords == b.faceletBallCoords;
    }
    // "ZZFaceletBall[color=4, coords=\t<first coord>\n\t<second coord>]"
    std::string description() const;
};
