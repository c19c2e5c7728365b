#pragma once

#include <QPointF>

// The way one ball travels from one place to another in n quarter turns (n of -1, 0 or +1), as a rotation by
// `angle` radians (counter-clockwise positive) about `pivot`.
struct OrbitBallMove {
    QPointF pivot;
    double angle{0};

    // A sticker of the turned outer face swings about the centre of the circle on which its chord subtends a
    // right angle, on the side given by n and by whether the face looks along the axis (`outwardAlongAxis`)
    // or against it. From a place to itself it stays put.
    static OrbitBallMove ofTurnedFaceSticker(QPointF from, QPointF to, bool samePlace, bool outwardAlongAxis,
                                             int n);
    // A sticker on a ring of the turning axis travels around the ring family's centre in the sense of n
    // (counter-clockwise for n > 0) by less than a full turn, which may be more than half of one.
    static OrbitBallMove ofRingSticker(QPointF center, QPointF from, QPointF to, bool samePlace, int n);
};
