#pragma once

// The plain forms in which a cube's six faces come into the model, keyed "front", "right", "back",
// "left", "up", "down". Row 0 is the top row and column 0 the left column of each face as seen from
// outside the cube; the up face is seen with the back edge at the top, the down face with the front edge
// at the top (the row and column convention of the facelet string).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A scanned face: N rows of N cluster numbers (0..5), filled by the scan from its recognised faces.
using ZZRecognizedCubeFaces = std::map<std::string, std::vector<std::vector<int>>>;

// A face as N*N colour numbers (0..5) in row-major order, index row*N + column.
using ZZCubieFaces = std::map<std::string, std::vector<int64_t>>;
