/*
 * Creates stickers behind shared pointers, describes them as text and duplicates their colour.
 */
#include "recognition/RecognizedCubeGrid.h"

#include <cstdio>

namespace recognition {

RecognizedCubeGrid::RecognizedCubeGrid(double meanRed, double meanGreen, double meanBlue)
    : m_red(meanRed), m_green(meanGreen), m_blue(meanBlue) {}

GridPtr RecognizedCubeGrid::make(double meanRed, double meanGreen, double meanBlue) {
    return std::make_shared<RecognizedCubeGrid>(meanRed, meanGreen, meanBlue);
}

std::string RecognizedCubeGrid::description() const {
    char buf[128];
    // snprintf cuts an overlong text to the buffer and still terminates it, so extreme component
    // values cannot overrun buf.
    std::snprintf(buf, sizeof buf,
                  "Grid[cluster=%d, color=[UIColor colorWithRed:%.2f green:%.2f blue:%.2f alpha:1.0]",
                  m_clusterId, m_red, m_green, m_blue);
    return buf;
}

GridPtr RecognizedCubeGrid::copy() const {
    return make(m_red, m_green, m_blue);
}

} // namespace recognition
