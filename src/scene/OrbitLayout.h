#pragma once

#include "scene/ZZOrbitCoord.h"

#include <QPointF>
#include <QSizeF>
#include <array>
#include <map>
#include <vector>

// The fixed geometry of the orbit view of one cube order in one area: three families of N concentric rings
// whose centres form an equilateral triangle (Y at the top, Z at the lower left, X at the lower right, with
// y growing upwards), and the 6 N^2 places where rings of two families cross, one per sticker. The front
// face gathers around the Z centre, the up face around the Y centre and the right face around the X
// centre; back, down and left lie on the outside. The content box is centred on the origin.
struct OrbitLayout {
    int numLayers{0};
    // The side of the centres' triangle.
    double unit{0};
    // The spacing between neighbouring rings of one family (`_a`).
    double a{0};
    QSizeF contentSize;
    // Centre of each ring family, by axis 0, 2, 4.
    std::map<ZZAxisIndex, QPointF> orbitCenters;
    // Radius of the ring of layer k at position k; layer 0 has the smallest ring.
    std::vector<double> orbitRadii;
    // Rings of axis 0 (layers 0..N-1), then axis 2, then axis 4.
    std::vector<ZZOrbitCoord> allOrbitsCoords;
    std::map<ZZFaceletBallCoords, QPointF> allFaceletBallsPositions;

    // Fills `boundingSize` as far as the content's aspect allows. `useBottomUpCoordSystem` is true when y
    // grows upwards. A layout without 6 N^2 places is a programming error (std::logic_error).
    static OrbitLayout make(int numLayers, QSizeF boundingSize, bool useBottomUpCoordSystem);

    double tubeRadius() const;
    double ballRadius() const;
    // The place of a ball; a place that does not exist is a programming error (std::logic_error).
    QPointF position(const ZZFaceletBallCoords& coords) const;
};

// The points where two circles meet: none, one (touching) or two.
std::vector<QPointF> circleIntersections(QPointF center0, double radius0, QPointF center1, double radius1);

struct OrbitCrossing {
    ZZFaceletBallCoords coords;
    QPointF point;
};
// The two places where rings of different axes cross, each with the coordinates of the sticker drawn there
// (the crossing nearer the third family's centre holds the sticker of the face drawn inside). The first
// ring's axis must be the smaller. Anything but two crossings on either side of the line between the
// centres is a programming error (std::logic_error).
std::array<OrbitCrossing, 2>
faceletBallCoordsAtOrbitIntersections(ZZOrbitCoord orbit0, ZZOrbitCoord orbit1,
                                      const std::map<ZZAxisIndex, QPointF>& centers,
                                      const std::vector<double>& radii, bool useBottomUpCoordSystem);

// Small plane helpers shared by the orbit view's code.
inline double crossProduct(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}
double vectorLength(QPointF v);
