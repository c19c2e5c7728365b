/*
 * Holds a cube of n layers as a flat list of its surface cubies, each with a grid position, an
 * orientation, six colours and an id. Cubes built from faces or from an archive have their input
 * checked first, so that the other methods can count on one cubie per surface place and a colour
 * on each outward side. Turning layers changes only positions and orientations; the win test and
 * the facelet string then read the colours that the sides currently show. On the grid, x grows to
 * the right, y upwards and z towards the front.
 */
#include "model/ZZCubeModel.h"

#include "model/ArchiveReader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace {

// Applies to archives only; the constructors set no upper limit.
constexpr int kMaxArchivedLayers = 7;
// Indexed by face number, from 0 for front to 5 for down. checkedFaces fills its arrays in this
// order and cubiesFromFaces reads them by face number, so the two must agree.
constexpr std::array<const char*, 6> kFaceKeys{"front", "right", "back", "left", "up", "down"};
// The facelet letter of each colour number: the face whose solved colour it is.
constexpr std::string_view kColorLetters = "FRBLUD";

bool onGrid(ZZVector3i p, int n) {
    return p.x >= 0 && p.x < n && p.y >= 0 && p.y < n && p.z >= 0 && p.z < n;
}

bool isOnSurface(ZZVector3i p, int n) {
    const auto outer = [n](int v) { return v == 0 || v == n - 1; };
    return onGrid(p, n) && (outer(p.x) || outer(p.y) || outer(p.z));
}

// Packs a place into one number, x + n*z + n*n*y, different for each place on the grid. For n = 3,
// (2, 1, 0) gives 2 + 0 + 9 = 11. buildCubies uses it as the id of a cubie's home and
// initWithCoder unpacks it again, so both must change together.
uint64_t idOfPosition(ZZVector3i p, int n) {
    const auto un = static_cast<uint64_t>(n);
    return static_cast<uint64_t>(p.x) + un * static_cast<uint64_t>(p.z) +
           un * un * static_cast<uint64_t>(p.y);
}

// The whole grid less its hidden core: 27 - 1 = 26 for n = 3, and 8 - 0 = 8 for n = 2. One layer
// needs its own case, because un - 2 would wrap round and the formula would give 2.
size_t surfaceCount(int n) {
    const auto un = static_cast<size_t>(n);
    return n == 1 ? 1 : un * un * un - (un - 2) * (un - 2) * (un - 2);
}

int coordinateAlong(ZZAxisIndex axis, ZZVector3i p) {
    if (ZZIsXAxis(axis)) {
        return p.x;
    }
    return ZZIsYAxis(axis) ? p.y : p.z;
}

// A template so that the const query and the rotation can share it: the pointers are const when
// the list is. They point into the list itself and hold only while it is not resized.
template <typename Cubies>
auto affectedCubies(Cubies& cubies, ZZAxisIndex axis, const std::set<int>& layers) {
    std::vector<decltype(&cubies.front())> affected;
    // Without this, coordinateAlong would take an unknown axis for z. The empty result makes
    // rotateCubeLayers do nothing for such an axis.
    if (axis < 0 || axis > 5) {
        return affected;
    }
    for (auto& cubie : cubies) {
        if (layers.contains(coordinateAlong(axis, cubie.gridPosition()))) {
            affected.push_back(&cubie);
        }
    }
    return affected;
}

// Whether home side `face` of a cubie at p lies on that face's outer layer.
bool isOutwardSide(ZZFaceIndex face, ZZVector3i p, int n) {
    const int coordinate = face == 0 || face == 2 ? p.z : face == 1 || face == 3 ? p.x : p.y;
    return coordinate == ZZLayerCoordinateOfFace(face, n);
}

// Where the sticker on side `face` of the cubie at p sits in that face's rows and columns.
struct FaceCell {
    int row;
    int column;
};

// Each face is read as seen from outside, so columns run against z on the right face and against x
// on the back. For n = 3, the right side of (2, 2, 0) is at row 0, column 2. This must stay the
// inverse of the position functions in kFaceletFaces.
FaceCell cellOnFace(ZZFaceIndex face, ZZVector3i p, int n) {
    const int m = n - 1;
    switch (face) {
    case 0:
        return {m - p.y, p.x};
    case 1:
        return {m - p.y, m - p.z};
    case 2:
        return {m - p.y, m - p.x};
    case 3:
        return {m - p.y, p.z};
    case 4:
        return {p.z, p.x};
    default:
        return {m - p.z, p.x};
    }
}

void requireLayers(int numLayers) {
    if (numLayers < 1) {
        throw std::invalid_argument(
            "Error: parameter numLayers must be 1 or more, numLayers=" + std::to_string(numLayers) + ".");
    }
}

using ColorOfSide = std::function<int64_t(ZZVector3i, ZZFaceIndex)>;

// Walks the grid with x outermost and z innermost, which sets the order of the list. colorOfSide
// is asked only about sides on the outside of the cube; the others get -1, meaning no colour. The
// layer check comes first because surfaceCount holds only for n of 1 or more.
std::vector<ZZCubie> buildCubies(int n, const ColorOfSide& colorOfSide) {
    requireLayers(n);
    std::vector<ZZCubie> cubies;
    cubies.reserve(surfaceCount(n));
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            for (int z = 0; z < n; ++z) {
                const ZZVector3i p{x, y, z};
                if (!isOnSurface(p, n)) {
                    continue;
                }
                ZZCubie::FaceletColors colors{};
                for (ZZFaceIndex f = 0; f < 6; ++f) {
                    colors[static_cast<size_t>(f)] = isOutwardSide(f, p, n) ? colorOfSide(p, f) : -1;
                }
                cubies.emplace_back(p, ZZQuaternion{}, colors, idOfPosition(p, n));
            }
        }
    }
    return cubies;
}

// One face as N*N numbers in row-major order, after checking its size.
std::vector<int64_t> faceCells(const std::vector<std::vector<int>>& grid, int n, const std::string& prefix) {
    if (grid.size() != static_cast<size_t>(n)) {
        throw std::invalid_argument(prefix + "has " + std::to_string(grid.size()) +
                                    " rows, numLayers=" + std::to_string(n) + ".");
    }
    std::vector<int64_t> cells;
    for (size_t row = 0; row < grid.size(); ++row) {
        if (grid[row].size() != static_cast<size_t>(n)) {
            throw std::invalid_argument(prefix + "row " + std::to_string(row) + " has " +
                                        std::to_string(grid[row].size()) +
                                        " columns, numLayers=" + std::to_string(n) + ".");
        }
        cells.insert(cells.end(), grid[row].begin(), grid[row].end());
    }
    return cells;
}

// The overload for the flat form, which lets checkedFaces treat both kinds of face alike. Only the
// total can be checked here, as the rows have no lengths of their own.
std::vector<int64_t> faceCells(const std::vector<int64_t>& cells, int n, const std::string& prefix) {
    const auto expected = static_cast<size_t>(n) * static_cast<size_t>(n);
    if (cells.size() != expected) {
        throw std::invalid_argument(prefix + "has " + std::to_string(cells.size()) + " numbers, must have " +
                                    std::to_string(expected) + ".");
    }
    return cells;
}

// The six faces by face index, each as N*N colours in row-major order, after checking the keys, the
// sizes and the colour range; a missing face would otherwise read as one colour everywhere.
using FaceArrays = std::array<std::vector<int64_t>, 6>;

template <typename Faces> FaceArrays checkedFaces(int n, const Faces& faces, const char* parameter) {
    requireLayers(n);
    const std::string prefix = std::string("Error: parameter ") + parameter + " ";
    // Unknown keys are looked for first, so a misspelt key is reported as such and not as a
    // missing face.
    for (const auto& [key, face] : faces) {
        if (std::find(kFaceKeys.begin(), kFaceKeys.end(), key) == kFaceKeys.end()) {
            throw std::invalid_argument(prefix + "has an unknown face key \"" + key + "\".");
        }
    }
    FaceArrays arrays;
    for (size_t f = 0; f < kFaceKeys.size(); ++f) {
        const auto found = faces.find(kFaceKeys[f]);
        if (found == faces.end()) {
            throw std::invalid_argument(prefix + "misses the face \"" + kFaceKeys[f] + "\".");
        }
        arrays[f] = faceCells(found->second, n, prefix + "face \"" + kFaceKeys[f] + "\" ");
        // For the message the index is turned back into a cell: with n = 3, index 5 is row 1,
        // column 2.
        for (size_t i = 0; i < arrays[f].size(); ++i) {
            const int64_t color = arrays[f][i];
            if (color < 0 || color > 5) {
                throw std::invalid_argument(prefix + "face \"" + kFaceKeys[f] + "\" has colour " +
                                            std::to_string(color) + " at row " +
                                            std::to_string(i / size_t(n)) + " column " +
                                            std::to_string(i % size_t(n)) + ", must in 0..5.");
            }
        }
    }
    return arrays;
}

std::vector<ZZCubie> cubiesFromFaces(int n, const FaceArrays& faces) {
    return buildCubies(n, [&faces, n](ZZVector3i p, ZZFaceIndex f) {
        const FaceCell cell = cellOnFace(f, p, n);
        return faces[static_cast<size_t>(f)][static_cast<size_t>(cell.row * n + cell.column)];
    });
}

// The facelet string's faces in writing order, with the grid position of the sticker at row j, column i.
struct FaceletFace {
    ZZFaceIndex face;
    ZZVector3i (*position)(int j, int i, int m);
};

// In the order up, right, front, down, left, back. Each function undoes cellOnFace: right with j =
// 0, i = 2, m = 2 gives (2, 2, 0), which cellOnFace maps back to row 0, column 2. If the two
// disagreed, a cube built from faces would be written with its stickers in other cells.
constexpr std::array<FaceletFace, 6> kFaceletFaces{{
    {4,
     [](int j, int i, int m) {
         return ZZVector3i{i, m, j};
     }},
    {1,
     [](int j, int i, int m) {
         return ZZVector3i{m, m - j, m - i};
     }},
    {0,
     [](int j, int i, int m) {
         return ZZVector3i{i, m - j, m};
     }},
    {5,
     [](int j, int i, int m) {
         return ZZVector3i{i, 0, m - j};
     }},
    {3,
     [](int j, int i, int m) {
         return ZZVector3i{0, m - j, i};
     }},
    {2,
     [](int j, int i, int m) {
         return ZZVector3i{m - i, m - j, 0};
     }},
}};

} // namespace

// Each side takes its own face number as its colour, which is the solved cube.
ZZCubeModel::ZZCubeModel(int numLayers)
    : m_numLayers(numLayers),
      m_allCubies(buildCubies(numLayers, [](ZZVector3i, ZZFaceIndex f) { return f; })) {}

ZZCubeModel::ZZCubeModel(int numLayers, const ZZRecognizedCubeFaces& recognizedCubeFaces)
    : m_numLayers(numLayers),
      m_allCubies(
          cubiesFromFaces(numLayers, checkedFaces(numLayers, recognizedCubeFaces, "recognizedCubeFaces"))) {}

ZZCubeModel::ZZCubeModel(int numLayers, const ZZCubieFaces& cubieFaces)
    : m_numLayers(numLayers),
      m_allCubies(cubiesFromFaces(numLayers, checkedFaces(numLayers, cubieFaces, "cubieFaces"))) {}

// Takes the list as it is, without checks; initWithCoder has done them by the time it calls this.
ZZCubeModel::ZZCubeModel(int numLayers, std::vector<ZZCubie> cubies)
    : m_numLayers(numLayers), m_allCubies(std::move(cubies)) {}

// A linear search. A place inside the cube throws just like one off the grid, since only surface
// cubies are held.
const ZZCubie& ZZCubeModel::cubieAtPosition(ZZVector3i position) const {
    for (const ZZCubie& cubie : m_allCubies) {
        if (cubie.gridPosition() == position) {
            return cubie;
        }
    }
    throw std::invalid_argument("Error: parameter x, y, z must in 0..numLayers.");
}

std::vector<const ZZCubie*>
ZZCubeModel::cubiesAffectedByRotationWithAxis(ZZAxisIndex axis, const std::set<int>& ofLayers) const {
    return affectedCubies(m_allCubies, axis, ofLayers);
}

int ZZCubeModel::rotationLayerWithAxis(ZZAxisIndex axis, ZZVector3i onCubeOfPosition) const {
    return coordinateAlong(axis, onCubeOfPosition);
}

// An even cube has no middle layer and so no centre. Otherwise both coordinates across the face
// must be the middle one, which is 2 for n = 5. The coordinate along the face's own axis is not
// compared, so the centre cubie of the opposite face gives true as well.
bool ZZCubeModel::isFaceIndexCentered(ZZFaceIndex face, ZZVector3i ofCubeAtPosition) const {
    if (m_numLayers % 2 == 0) {
        return false;
    }
    const int c = (m_numLayers - 1) / 2;
    const ZZVector3i p = ofCubeAtPosition;
    switch (face) {
    case 1:
    case 3:
        return p.y == c && p.z == c;
    case 4:
    case 5:
        return p.z == c && p.x == c;
    case 0:
    case 2:
        return p.x == c && p.y == c;
    default:
        return false;
    }
}

// Asks only that each face shows a single colour, whichever it is, so a solved cube turned as a
// whole still counts. The first cubie met on a face sets the colour for the rest of that face.
bool ZZCubeModel::testIfGameWin() const {
    for (ZZFaceIndex face = 0; face < 6; ++face) {
        const int layer = ZZLayerCoordinateOfFace(face, m_numLayers);
        // The axis at right angles to the face, so that one coordinate is enough to pick out its
        // layer.
        const ZZAxisIndex axis = face == 0 || face == 2 ? 4 : face == 1 || face == 3 ? 0 : 2;
        bool first = true;
        int64_t color = -1;
        for (const ZZCubie& cubie : m_allCubies) {
            if (coordinateAlong(axis, cubie.gridPosition()) != layer) {
                continue;
            }
            const int64_t shown = cubie.currentFaceletColorAt(face);
            if (first) {
                color = shown;
                first = false;
            } else if (shown != color) {
                return false;
            }
        }
    }
    return true;
}

// Needs a cubie at every surface place, or cubieAtPosition throws. A newly made cube with n = 2
// gives UUUURRRRFFFFDDDDLLLLBBBB.
std::string ZZCubeModel::convertCubeToFaceletsString() const {
    const int m = m_numLayers - 1;
    std::string facelets;
    facelets.reserve(6 * static_cast<size_t>(m_numLayers) * static_cast<size_t>(m_numLayers));
    for (const FaceletFace& face : kFaceletFaces) {
        for (int j = 0; j < m_numLayers; ++j) {
            for (int i = 0; i < m_numLayers; ++i) {
                const ZZCubie& cubie = cubieAtPosition(face.position(j, i, m));
                const int64_t color = cubie.currentFaceletColorAt(face.face);
                // Every constructor and the archive decoder check colours, so this is a broken invariant.
                if (color < 0 || color >= static_cast<int64_t>(kColorLetters.size())) {
                    throw std::logic_error("ZZCubeModel:: convertCubeToFaceletsString() colour " +
                                           std::to_string(color) + " has no letter, " + cubie.description());
                }
                facelets += kColorLetters[static_cast<size_t>(color)];
            }
        }
    }
    return facelets;
}

std::string ZZCubeModel::description() const {
    std::string text = "CubeModel K=" + std::to_string(m_numLayers) + "\n";
    for (const ZZCubie& cubie : m_allCubies) {
        text += "\tcube: " + cubie.description() + "\n";
    }
    return text;
}

// The new turn is the left factor, so it acts after the turns already made and about the cube's
// axis, not the cubie's own.
ZZQuaternion ZZCubeModel::rotatedCubieOrientationFrom(ZZQuaternion orientation, ZZAxisIndex withRotationAxis,
                                                      int nRotation) const {
    return ZZQuaternionMultiply(ZZQuaternionForQuarterTurns(withRotationAxis, nRotation), orientation);
}

// The turn goes about the middle of the cube, while grid coordinates count from a corner, so the
// position is converted to centred form and back. The result is whole numbers again, so repeated
// turns cannot let a position drift.
ZZVector3i ZZCubeModel::rotatedGridPositionFrom(ZZVector3i position, ZZAxisIndex withRotationAxis,
                                                int nRotation) const {
    const ZZQuaternion r = ZZQuaternionForQuarterTurns(withRotationAxis, nRotation);
    return ZZGridPositionFromCentered(
        ZZQuaternionRotateVector3i(ZZCenteredFromGridPosition(position, m_numLayers), r), m_numLayers);
}

// Turns the face's direction instead of a place; a direction has no offset from the centre, so no
// conversion is needed.
ZZFaceIndex ZZCubeModel::rotatedFaceIndexOf(ZZFaceIndex face, ZZAxisIndex withRotationAxis,
                                            int nRotation) const {
    const ZZQuaternion r = ZZQuaternionForQuarterTurns(withRotationAxis, nRotation);
    return ZZFaceIndexFromDirection(ZZQuaternionRotateVector3i(ZZDirectionOfFaceIndex(face), r));
}

void ZZCubeModel::rotateCubeLayers(const std::set<int>& layers, ZZAxisIndex aroundAxis, int nRotations) {
    // The affected set is fixed before anything moves.
    for (ZZCubie* cubie : affectedCubies(m_allCubies, aroundAxis, layers)) {
        // Orientation and position must turn by the same amount. If only one of them changed,
        // coloured sides would end up facing into the cube.
        cubie->setCubieOrientation(
            rotatedCubieOrientationFrom(cubie->cubieOrientation(), aroundAxis, nRotations));
        cubie->setGridPosition(rotatedGridPositionFrom(cubie->gridPosition(), aroundAxis, nRotations));
    }
}

JsonValue ZZCubeModel::encodeWithCoder() const {
    JsonValue::Array cubes;
    cubes.reserve(m_allCubies.size());
    for (const ZZCubie& cubie : m_allCubies) {
        cubes.push_back(cubie.encodeWithCoder());
    }
    // The int64_t picks the signed overload; a plain int converts equally well to the signed and
    // the unsigned one, and the call would be ambiguous.
    return JsonValue::Object{{"numLayers", JsonValue::integer(int64_t{m_numLayers})},
                             {"allCubes", std::move(cubes)}};
}

// Rebuilds a model from what encodeWithCoder wrote and tests each cubie before keeping it. With
// exactly surfaceCount cubies, all on different surface places, each place is filled once, as
// cubieAtPosition and the facelet string require.
ZZCubeModel ZZCubeModel::initWithCoder(const JsonValue& archive) {
    const ArchiveReader reader(archive, "model");
    const int n = static_cast<int>(reader.integer("numLayers", 1, kMaxArchivedLayers));
    const JsonValue::Array& cubes = reader.array("allCubes");
    const size_t count = surfaceCount(n);
    if (cubes.size() != count) {
        reader.fail("allCubes", "has " + std::to_string(cubes.size()) + " cubies, a cube of " +
                                    std::to_string(n) + " layers has " + std::to_string(count));
    }
    const auto un = static_cast<uint64_t>(n);
    // Both are indexed by the packed number of idOfPosition, so they cover the inner places too,
    // 27 entries for n = 3.
    std::vector<bool> idSeen(un * un * un), placeSeen(un * un * un);
    std::vector<ZZCubie> cubies;
    cubies.reserve(count);
    for (size_t i = 0; i < cubes.size(); ++i) {
        const std::string path = reader.pathOf("allCubes") + "[" + std::to_string(i) + "]";
        // Throws in every case, so the lines after a failed check never run with the bad value;
        // the lookups in idSeen and placeSeen rely on that.
        const auto fail = [&path](const std::string& key, const std::string& what) {
            throw std::invalid_argument("Error: archive field " + path + "." + key + " " + what);
        };
        ZZCubie cubie = ZZCubie::initWithCoder(cubes[i], path);
        const ZZVector3i p = cubie.gridPosition();
        if (!isOnSurface(p, n)) {
            fail("gridPosition", "is " + ZZStringFromVector3i(p) + ", not a surface place of the grid 0.." +
                                     std::to_string(n - 1));
        }
        const uint64_t id = cubie.cubieId();
        // Undoes idOfPosition: for n = 3, id 11 gives x = 11 % 3 = 2, y = 11 / 9 = 1 and z = 11 /
        // 3 % 3 = 0.
        const ZZVector3i home{static_cast<int32_t>(id % un), static_cast<int32_t>(id / (un * un)),
                              static_cast<int32_t>(id / un % un)};
        // The id itself is compared too, since the casts to int32_t could cut a huge id down to a
        // valid place.
        if (id >= un * un * un || !isOnSurface(home, n)) {
            fail("cubeId", "is " + std::to_string(id) + ", not the id of a surface place");
        }
        if (idSeen[id]) {
            fail("cubeId", "is " + std::to_string(id) + ", a second time");
        }
        const uint64_t place = idOfPosition(p, n);
        if (placeSeen[place]) {
            fail("gridPosition", "is " + ZZStringFromVector3i(p) + ", taken by another cubie");
        }
        idSeen[id] = placeSeen[place] = true;
        // Sides are judged as they stand now, with position and orientation combined. A cubie on a
        // valid place but turned the wrong way would show a side without colour to the outside.
        for (ZZFaceIndex face = 0; face < 6; ++face) {
            const int64_t color = cubie.currentFaceletColorAt(face);
            if (isOutwardSide(face, p, n) && color < 0) {
                fail("faceColors", "shows no colour towards the " + ZZFaceNameOfFaceIndex(face) + " face");
            }
        }
        cubies.push_back(cubie);
    }
    return ZZCubeModel(n, std::move(cubies));
}
