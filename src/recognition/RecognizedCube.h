#pragma once

#include "recognition/RecognizedCubeFace.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace recognition {

// Faces keyed "front", "right", "back", "left", "up", "down", each already in the facelet arrangement.
using RecognizedFaces = std::map<std::string, RecognizedCubeFace>;

// A scan in progress: the faces in the order they were scanned (six when complete), the clustering of
// all their stickers, and the conversion of clustered, adjusted faces into a facelet string.
class RecognizedCube {
public:
    // Throws std::invalid_argument for n < 1.
    explicit RecognizedCube(int numLayers);

    RecognizedCube(RecognizedCube&&) = default;
    RecognizedCube& operator=(RecognizedCube&&) = default;
    RecognizedCube(const RecognizedCube&) = delete;
    RecognizedCube& operator=(const RecognizedCube&) = delete;

    int numLayers() const { return m_numLayers; }
    const std::vector<RecognizedCubeFace>& cubeFacesRecognized() const { return m_faces; }
    std::vector<RecognizedCubeFace>& cubeFacesRecognized() { return m_faces; }
    int numCubeFacesRecognized() const { return int(m_faces.size()); }

    // Both throw std::invalid_argument for a face of another order.
    void addRecognizedCubeFace(RecognizedCubeFace face);
    void addRecognizedCubeFaceWithReds(const std::vector<double>& reds, const std::vector<double>& greens,
                                       const std::vector<double>& blues);

    // The very sticker objects of every face, faces in scan order, each row-major.
    std::vector<GridPtr> flattenedGrids() const;

    // Groups the stickers into six equal colour clusters (K-means on scaled CIELAB), writes each sticker's
    // cluster id and returns the six centre colours in cluster order. K and the equal-group flag are not
    // used (a cube always makes six equal groups). Each pass starts from random labels, and a single pass
    // lands in a wrong grouping of well-separated colours most of the time, so the caller's pass count
    // matters: the scanning screen asks for 100 passes of up to 100 iterations. Throws
    // std::invalid_argument unless the sticker count is a positive multiple of six and the iteration and
    // pass counts are 1 or more.
    std::vector<GridPtr> clusterKMeansGridsWithK(int K, const std::vector<GridPtr>& allGrids, int maxIter,
                                                 int nPass, bool equalGroups,
                                                 std::optional<std::uint64_t> seed = std::nullopt);

    // The facelet string (faces U R F D L B, each row-major) of clustered faces, letters named after the
    // down-left-back corner; nullopt when the clusters do not make six distinct face colours or a face is
    // missing or of another order.
    static std::optional<std::string> stringNotationFromFaceletsOfNumLayers(int numLayers,
                                                                            const RecognizedFaces& faces);
    static std::optional<std::string> _clusterId_to_FaceNotationOfNumLayers(int numLayers,
                                                                            const RecognizedFaces& faces);

    RecognizedCube copy() const;

private:
    int m_numLayers;
    std::vector<RecognizedCubeFace> m_faces;
};

} // namespace recognition
