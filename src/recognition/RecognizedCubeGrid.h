#pragma once

#include "platform/foundation/Color.h"

#include <memory>
#include <string>

namespace recognition {

class RecognizedCubeGrid;
using GridPtr = std::shared_ptr<RecognizedCubeGrid>;

// One scanned sticker: its mean sRGB colour on the 0..1 scale (after clustering, its cluster's centre
// colour, which may lie slightly outside 0..1) and its cluster, -1 until clustered. Stickers are shared
// between a face and its turned arrangements, so they live behind GridPtr and are never copied implicitly.
class RecognizedCubeGrid {
public:
    RecognizedCubeGrid(double meanRed, double meanGreen, double meanBlue);
    RecognizedCubeGrid(const RecognizedCubeGrid&) = delete;
    RecognizedCubeGrid& operator=(const RecognizedCubeGrid&) = delete;

    static GridPtr make(double meanRed, double meanGreen, double meanBlue);

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    int clusterId() const { return m_clusterId; }
    void setRed(double v) { m_red = v; }
    void setGreen(double v) { m_green = v; }
    void setBlue(double v) { m_blue = v; }
    void setClusterId(int id) { m_clusterId = id; }

    // The colour with alpha 1, components unclamped.
    foundation::Color color() const { return {m_red, m_green, m_blue, 1.0}; }

    std::string description() const;

    // A new sticker with the same colour and no cluster (-1).
    GridPtr copy() const;

private:
    double m_red;
    double m_green;
    double m_blue;
    int m_clusterId{-1};
};

} // namespace recognition
