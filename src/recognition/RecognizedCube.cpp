/*
 * Collects scanned faces, sorts their stickers into six colour clusters and turns the cluster ids
 * into a facelet string. Faces are added first, flattenedGrids hands out their shared stickers,
 * and clusterKMeansGridsWithK writes an id into each of them. The string conversion is static: it
 * reads those ids from a map of named, already arranged faces, not from m_faces. It takes one
 * corner as the reference for three colours, deduces the other three from neighbouring corners and
 * gives up with nullopt when the ids do not fit together.
 */
#include "recognition/RecognizedCube.h"

#include "recognition/ColorConversion.h"
#include "recognition/KMeans_Cluster.h"
#include "recognition/ScanLog.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace recognition {
namespace {

constexpr int clusterCount = 6;
constexpr int featureCount = 3;
// Lightness is weighted down so shading across a face matters less than hue; the way back uses a
// slightly different factor, which brightens the returned centre colours a little.
constexpr double lightnessWeight = 0.15;
// An L of 60 is clustered as 0.15 * 60 = 9 and comes back as 9 / 0.16 * 1.05 = 59.06, an overall
// factor of about 0.984.
constexpr double lightnessBackDivisor = 0.16;
constexpr double lightnessBackGain = 1.05;

std::string setText(const std::set<int>& ids) {
    std::string out = "{(";
    for (auto it = ids.begin(); it != ids.end(); ++it)
        out += (it == ids.begin() ? "" : ", ") + std::to_string(*it);
    return out + ")}";
}

// The order is that of the facelet string, and idAt uses the value as a block index, so it must
// match the keys array in the conversion.
enum Face { U, R, F, D, L, B };

// First or last stands in for a row or column number, so one corner table serves cubes of any
// order.
struct Sticker {
    Face face;
    bool lastRow;
    bool lastCol;
};

// Corner stickers as (face, row is last, column is last), in table order; corner 5 (index 4) is the
// down-left-back reference.
constexpr std::array<std::array<Sticker, 3>, 8> corners{{
    {{{U, false, false}, {B, false, true}, {L, false, false}}},
    {{{U, false, true}, {B, false, false}, {R, false, true}}},
    {{{U, true, false}, {F, false, false}, {L, false, true}}},
    {{{U, true, true}, {F, false, true}, {R, false, false}}},
    {{{D, true, false}, {B, true, true}, {L, true, false}}},
    {{{D, true, true}, {B, true, false}, {R, true, true}}},
    {{{D, false, false}, {F, true, false}, {L, true, true}}},
    {{{D, false, true}, {F, true, true}, {R, true, false}}},
}};

// The single id left in a corner once both given ids are removed, if exactly one is left.
std::optional<int> remainingId(const std::array<int, 3>& ids, int first, int second) {
    // Removing 4 and 5 from {4, 5, 0} leaves 0. From {4, 2, 2} two entries stay and from {4, 4, 5}
    // none, so such inconsistent corners give nullopt.
    std::vector<int> rest;
    for (int id : ids)
        if (id != first && id != second)
            rest.push_back(id);
    if (rest.size() != 1)
        return std::nullopt;
    return rest.front();
}

bool contains(const std::array<int, 3>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

RecognizedCube::RecognizedCube(int numLayers) : m_numLayers(numLayers) {
    if (numLayers < 1)
        throw std::invalid_argument("RecognizedCube: numLayers must be at least 1");
}

void RecognizedCube::addRecognizedCubeFace(RecognizedCubeFace face) {
    if (face.numLayers() != m_numLayers)
        throw std::invalid_argument("RecognizedCube: face of order " + std::to_string(face.numLayers()) +
                                    " added to a scan of order " + std::to_string(m_numLayers));
    // The order check above means that every stored face has m_numLayers rows, and the face is
    // moved in because it cannot be copied implicitly.
    m_faces.push_back(std::move(face));
}

void RecognizedCube::addRecognizedCubeFaceWithReds(const std::vector<double>& reds,
                                                   const std::vector<double>& greens,
                                                   const std::vector<double>& blues) {
    addRecognizedCubeFace(RecognizedCubeFace(m_numLayers, reds, greens, blues));
}

std::vector<GridPtr> RecognizedCube::flattenedGrids() const {
    std::vector<GridPtr> all;
    for (const auto& face : m_faces)
        for (const auto& row : face.grids())
            all.insert(all.end(), row.begin(), row.end());
    return all;
}

// Turns each sticker into a weighted Lab sample, clusters the samples and writes the labels back
// by position, so samples and allGrids must keep the same order. The ids show up in every face
// that shares these stickers.
std::vector<GridPtr> RecognizedCube::clusterKMeansGridsWithK(int, const std::vector<GridPtr>& allGrids,
                                                             int maxIter, int nPass, bool,
                                                             std::optional<std::uint64_t> seed) {
    if (maxIter < 1 || nPass < 1)
        throw std::invalid_argument(
            "RecognizedCube:: clusterKMeansGridsWithK() needs maxIter and nPass of 1 or more");
    Matrix samples;
    samples.reserve(allGrids.size());
    for (const auto& grid : allGrids) {
        double L, a, b;
        ZZColorRGBToLab(grid->red(), grid->green(), grid->blue(), L, a, b);
        samples.push_back({lightnessWeight * L, a, b});
    }
    KMeans_Cluster clusterer(clusterCount, featureCount, seed);
    // Equal groups are always requested: the 54 stickers of a 3x3x3 cube end up as nine per
    // cluster.
    const Labels labels = clusterer.fit_predict(samples, nPass, maxIter, true);
    for (std::size_t i = 0; i < allGrids.size(); ++i)
        allGrids[i]->setClusterId(labels[i]);

    std::vector<GridPtr> centroids;
    const Matrix mu = clusterer.centroids();
    for (int c = 0; c < clusterCount; ++c) {
        const auto& m = mu[std::size_t(c)];
        const float L = float(m[0]), a = float(m[1]), b = float(m[2]);
        double red, green, blue;
        ZZColorLabToRGB(double(L) / lightnessBackDivisor * lightnessBackGain, a, b, red, green, blue);
        // The centres are new stickers that belong to no face; their position in the result equals
        // their cluster id.
        auto grid = RecognizedCubeGrid::make(red, green, blue);
        grid->setClusterId(c);
        centroids.push_back(std::move(grid));
    }
    return centroids;
}

std::optional<std::string>
RecognizedCube::stringNotationFromFaceletsOfNumLayers(int numLayers, const RecognizedFaces& faces) {
    return _clusterId_to_FaceNotationOfNumLayers(numLayers, faces);
}

std::optional<std::string>
RecognizedCube::_clusterId_to_FaceNotationOfNumLayers(int numLayers, const RecognizedFaces& faces) {
    static const std::array<const char*, 6> keys{"up", "right", "front", "down", "left", "back"};
    const int n = numLayers;
    std::vector<int> ids;
    // Appends the faces in Face order, so ids holds six consecutive blocks of n * n entries and
    // idAt can find a sticker by arithmetic.
    for (const char* key : keys) {
        const auto it = faces.find(key);
        if (it == faces.end() || it->second.numLayers() != n) {
            scanLog(std::string("Error: face \"") + key + "\" missing or of another order!");
            return std::nullopt;
        }
        const auto faceIds = it->second.toIntsArray();
        ids.insert(ids.end(), faceIds.begin(), faceIds.end());
    }
    const std::set<int> used(ids.begin(), ids.end());
    // This also rejects stickers that were never clustered, whose id is -1. From here on each id
    // lies in 0..5 and can index letterOf.
    if (used != std::set<int>{0, 1, 2, 3, 4, 5}) {
        scanLog("Error: colorsAllUsed != 0..5!\n\tcolorsAllUsed=" + setText(used));
        return std::nullopt;
    }

    const int e = n - 1;
    // For n = 3, the last row and last column of F is 2 * 9 + 2 * 3 + 2 = 26. For n = 1, e is 0
    // and every corner of a face reads its only sticker.
    auto idAt = [&](const Sticker& s) {
        return ids[std::size_t(int(s.face) * n * n + (s.lastRow ? e : 0) * n + (s.lastCol ? e : 0))];
    };
    std::array<std::array<int, 3>, 8> cornerIds;
    for (std::size_t c = 0; c < corners.size(); ++c)
        for (std::size_t s = 0; s < 3; ++s)
            cornerIds[c][s] = idAt(corners[c][s]);

    // The reference corner names three colours by where they sit now, so the letters follow this
    // corner and not fixed cluster numbers.
    const int down = cornerIds[4][0], back = cornerIds[4][1], left = cornerIds[4][2];
    std::optional<int> up, front;
    for (const auto& corner : cornerIds) {
        if (contains(corner, left) && contains(corner, back)) {
            // Two corners can hold both left and back: the reference corner, whose third colour is
            // down, and the one next to it, whose third colour is up. With down 0, back 1 and left
            // 2, the corner {3, 2, 1} gives up = 3. Front is found the same way below, with back
            // as the colour to exclude.
            if (const auto id = remainingId(corner, left, back); id && *id != down) {
                up = id;
                scanLog("color_up_in_solved solved! \n\tcolor_up_in_solved=" + std::to_string(*up));
            }
        }
        if (contains(corner, down) && contains(corner, left)) {
            if (const auto id = remainingId(corner, down, left); id && *id != back) {
                front = id;
                scanLog("color_front_in_solved solved! \n\tcolor_front_in_solved=" + std::to_string(*front));
            }
        }
    }
    if (!up || !front || *up == *front) {
        scanLog("Error: color_up_in_solved or color_front_in_solved not solved! \n\tcolor_up_in_solved=" +
                (up ? std::to_string(*up) : std::string("(null)")) +
                ", color_front_in_solved=" + (front ? std::to_string(*front) : std::string("(null)")));
        return std::nullopt;
    }

    // If the five known ids are distinct, one is left for right: 0, 1, 2, 3 and 4 leave 5. A
    // repeated id leaves more than one, so the scan is rejected.
    std::set<int> rest{0, 1, 2, 3, 4, 5};
    for (int id : {down, back, left, *up, *front})
        rest.erase(id);
    if (rest.size() != 1)
        return std::nullopt;
    const int right = *rest.begin();

    std::array<char, 6> letterOf{};
    const std::array<std::pair<int, char>, 6> roles{
        {{*up, 'U'}, {right, 'R'}, {*front, 'F'}, {down, 'D'}, {left, 'L'}, {back, 'B'}}};
    // The six role ids are distinct at this point, so every entry of letterOf receives a letter.
    for (const auto& [id, letter] : roles)
        letterOf[std::size_t(id)] = letter;
    std::string facelets;
    facelets.reserve(ids.size());
    for (int id : ids)
        facelets += letterOf[std::size_t(id)];
    return facelets;
}

// Copies the stickers as well, so later changes to either cube do not reach the other; the copies
// start without cluster ids.
RecognizedCube RecognizedCube::copy() const {
    RecognizedCube cube(m_numLayers);
    for (const auto& face : m_faces)
        cube.m_faces.push_back(face.copy());
    return cube;
}

} // namespace recognition
