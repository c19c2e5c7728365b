/*
 * Draws a cube held in a hand by casting one ray per pixel, and reports where the cube's front
 * face really lies. renderHandHeldFrame checks the scene, then builds a renderer whose constructor
 * prepares the pose, colours and hand capsules. render sends each ray through trace, which finds
 * the nearest surface and shades it, with light doing the shared lighting. webcamPicture turns
 * that radiance into the picture, which is copied out as BGRA. Once constructed, the renderer is
 * only read, which lets rows be drawn in parallel.
 */
#include "platform/media/synthetic/HandHeldFrame.h"

#include "platform/media/synthetic/CubeOrientation.h"
#include "platform/media/synthetic/HandHeldRoom.h"
#include "platform/media/synthetic/RayCastShapes.h"
#include "platform/media/synthetic/WebcamPipeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <random>
#include <stdexcept>

namespace media {
namespace {

using namespace raycast;

// How much brighter the lamp's own surface is than the light it casts on a white face, and the share of
// light that plastic mirrors when seen square-on.
constexpr double lampGlow = 80;
constexpr double reflectance = 0.05;

Vec vec(const std::array<double, 3>& a) {
    return {a[0], a[1], a[2]};
}

// A capsule with what makes most rays pass it by cheaply.
struct PlacedCapsule {
    Capsule shape;
    Vec centre;      // of a sphere holding the whole capsule
    double bound;    // that sphere's radius
    cv::Rect2d area; // where the sphere can appear on the picture
};

double hitPlaced(const Vec& o, const Vec& d, const PlacedCapsule& placed) {
    // The sphere test comes first because it rejects most rays before the capsule test is needed.
    return nearSphere(o, d, placed.centre, placed.bound) ? hitCapsule(o, d, placed.shape) : none;
}

enum class Surface { Nothing, Cube, Capsule, Table, Wall, Shirt, Head };

// A miss is the distance none, which has to be larger than any real hit for the nearest-surface
// comparisons to work. The index is meaningful only for capsules.
struct Hit {
    double t{none};
    Surface surface{Surface::Nothing};
    int index{0};
};

class HandHeldRenderer {
public:
    // The scene is kept by reference and must outlive the renderer.
    explicit HandHeldRenderer(const HandHeldScene& scene)
        : m_scene(scene), m_lens(scene), m_noise(scene.seed * 0x2545F4914F6CDD1Dull + 3),
          m_room(scene, m_noise),
          m_pose(cubeOrientation(scene.rollDegrees, scene.yawDegrees, scene.pitchDegrees)),
          m_centre(vec(scene.cubeCentre)), m_lamp(vec(scene.lampPosition)),
          m_lampColour(vec(scene.lampColour) * scene.lampIntensity), m_ambient(vec(scene.ambientColour)) {
        m_lampReach = cv::norm(m_lamp - m_centre);
        for (std::size_t i = 0; i < m_palette.size(); ++i)
            m_palette[i] = linear(scene.palette[i]);
        m_body = linear(scene.body);
        // Must be set before buildHands, which copies the skin colour into the capsules.
        m_skin = linear(scene.skin);
        buildHands();
    }

    cv::Mat render() const {
        cv::Mat radiance(m_scene.frameHeight, m_scene.frameWidth, CV_32FC3);
        // Each row belongs to one range, so no two threads write the same pixel.
        cv::parallel_for_(cv::Range(0, radiance.rows), [&](const cv::Range& rows) {
            for (int y = rows.start; y < rows.end; ++y) {
                auto* row = radiance.ptr<cv::Vec3f>(y);
                for (int x = 0; x < radiance.cols; ++x) {
                    // The half pixel aims the ray through the pixel's centre; the same point is
                    // later tested against the screen areas.
                    const Vec c = trace(m_lens.ray(x + 0.5, y + 0.5), cv::Point2d(x + 0.5, y + 0.5));
                    // Colours are held red first, while the picture is stored blue first as OpenCV
                    // expects.
                    row[x] = cv::Vec3f(float(c[2]), float(c[1]), float(c[0]));
                }
            }
        });
        return radiance;
    }

    const Lens& lens() const { return m_lens; }
    // In its own axes the cube has edge 1 and is centred on the origin, with the front face at z =
    // -0.5. World coordinates have the camera at the origin.
    Vec toWorld(const Vec& local) const { return m_pose * local + m_centre; }

private:
    // Each finger gives one capsule, or two when it reaches onto the front. Each distinct side
    // then adds a palm, a forearm and a support under the cube.
    void buildHands() {
        const Vec skin = m_skin, sleeve = linear(m_scene.sleeve);
        std::vector<Capsule> shapes;
        std::vector<double> sides;
        for (const auto& f : m_scene.fingers) {
            const double s = f.side;
            // The axis lies 0.95 radii outside the face, so the finger presses in slightly: radius
            // 0.1 puts it at 0.595 and its inner surface at 0.495.
            const double x = s * (0.5 + f.radius * 0.95);
            // A finger that stops short of the front leaves the face free; one that reaches wraps round
            // the edge onto it.
            const Vec knuckle(x, f.height, f.reach > 0 ? -0.5 - f.radius * 0.3 : -0.5 - f.reach);
            shapes.push_back({toWorld(Vec(x, f.height, 0.45)), toWorld(knuckle), f.radius, skin});
            // With reach 0.2 and radius 0.1 the tip's axis ends at x = 0.3, z = -0.58. Its radius
            // of 0.085 then just touches the front face.
            if (f.reach > 0)
                shapes.push_back({toWorld(knuckle),
                                  toWorld(Vec(s * (0.5 - f.reach), f.height, -0.5 - f.radius * 0.8)),
                                  f.radius * 0.85, skin});
            // Several fingers on one side share one hand, so the side is recorded once.
            if (std::find(sides.begin(), sides.end(), s) == sides.end())
                sides.push_back(s);
        }
        for (double s : sides) {
            // The palm behind the cube's side, then the forearm in its sleeve leaving the picture.
            const Vec palm0 = toWorld(Vec(s * 0.75, 0.15, 0.55)), palm1 = toWorld(Vec(s * 1.0, 0.55, 0.95));
            shapes.push_back({palm0, palm1, 0.32, skin});
            shapes.push_back({palm1, toWorld(Vec(s * 2.6, 3.2, 2.0)), 0.3, sleeve});
            // The axis is at y = 0.63 at the back and the radius is 0.13, so this capsule meets
            // the bottom face at y = 0.5 and carries the cube.
            shapes.push_back({toWorld(Vec(s * 0.3, 0.5 + 0.13, 0.35)),
                              toWorld(Vec(s * 0.12, 0.5 + 0.12, -0.42)), 0.13, skin});
        }
        for (const Capsule& c : shapes) {
            const Vec centre = (c.a + c.b) * 0.5;
            // Half the axis plus the radius reaches both rounded ends: an axis of 1 with radius
            // 0.1 gives 0.6.
            const double bound = cv::norm(c.b - c.a) / 2 + c.radius;
            m_capsules.push_back({c, centre, bound, screenArea(centre, bound)});
        }
        // Just above half the diagonal of a unit cube, 0.8660, so the sphere holds every corner at
        // any pose. hitCube uses the same radius.
        m_cubeArea = screenArea(m_centre, 0.8661);
    }

    // Where a sphere can appear on the picture: the corners of the box round it, projected, with a margin
    // for the lens; the whole picture when it reaches the camera's plane.
    cv::Rect2d screenArea(const Vec& centre, double radius) const {
        if (centre[2] - radius < 0.05)
            return {-1e9, -1e9, 2e9, 2e9};
        std::vector<cv::Point2f> corners;
        // The three low bits of i choose the signs: 5 gives the corner (+, -, +).
        for (int i = 0; i < 8; ++i)
            corners.emplace_back(
                m_lens.project(centre + radius * Vec(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1)));
        cv::Rect2d area = cv::boundingRect(corners);
        // An area 200 pixels wide and 100 high grows by 3 + 10 = 13 pixels on every side.
        const double margin = 3 + 0.05 * std::max(area.width, area.height);
        return {area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin};
    }

    // The nearest surface on the ray through picture point `pixel`.
    Hit nearest(const Vec& o, const Vec& d, const cv::Point2d& pixel) const {
        // Each test replaces the hit only when it is strictly nearer, so the order of the tests
        // matters only for ties. The direction must have unit length, as the head's equation and
        // the march in hitCube rely on it.
        Hit hit;
        if (m_scene.cubeVisible && m_cubeArea.contains(pixel)) {
            const double t = hitCube(o, d);
            if (t < hit.t)
                hit = {t, Surface::Cube, 0};
        }
        for (std::size_t i = 0; i < m_capsules.size(); ++i) {
            if (!m_capsules[i].area.contains(pixel))
                continue;
            const double t = hitPlaced(o, d, m_capsules[i]);
            if (t < hit.t)
                hit = {t, Surface::Capsule, int(i)};
        }
        // Needing a forward direction avoids dividing by almost zero for rays parallel to the
        // shirt's plane.
        if (m_scene.backdrop == HandHeldScene::Backdrop::Player && d[2] > 1e-6) {
            const double t = (m_scene.shirtDistance - o[2]) / d[2];
            const Vec p = o + t * d;
            if (t > 0 && t < hit.t && insideTorso(p[0], p[1]))
                hit = {t, Surface::Shirt, 0};
            const Vec head(0, torsoTop() - 1.6, m_scene.shirtDistance + 0.3);
            const Vec oc = o - head;
            // These are the terms of t² + 2bt + c = 0 for a sphere of radius 1.1; -b - sqrt(h) is
            // the nearer crossing.
            const double b = oc.dot(d), c = oc.dot(oc) - 1.1 * 1.1, h = b * b - c;
            if (h > 0 && -b - std::sqrt(h) > 0 && -b - std::sqrt(h) < hit.t)
                hit = {-b - std::sqrt(h), Surface::Head, 0};
        }
        if (d[1] > 1e-6) {
            const double t = (m_scene.tableHeight - o[1]) / d[1];
            // The table ends 0.3 in front of the player's shirt, or runs up to the wall when there
            // is no player.
            const double far = m_scene.backdrop == HandHeldScene::Backdrop::Player
                                   ? m_scene.shirtDistance - 0.3
                                   : m_scene.wallDistance;
            const double z = o[2] + t * d[2];
            if (t > 0 && t < hit.t && z < far)
                hit = {t, Surface::Table, 0};
        }
        if (d[2] > 1e-6) {
            const double t = (m_scene.wallDistance - o[2]) / d[2];
            if (t > 0 && t < hit.t)
                hit = {t, Surface::Wall, 0};
        }
        return hit;
    }

    // Clips the ray to the cube's sharp-edged box, then walks through that interval until it meets
    // the rounded surface. A ray that only crosses a corner removed by the rounding counts as a
    // miss.
    double hitCube(const Vec& o, const Vec& d) const {
        if (!nearSphere(o, d, m_centre, 0.8661))
            return none;
        // The transpose undoes the rotation. Lengths are kept, so a distance found in cube axes
        // also holds in the world.
        const Vec lo = m_pose.t() * (o - m_centre), ld = m_pose.t() * d;
        double t0 = 0, t1 = none;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to a pair of faces either misses the box or is not limited by that
            // pair.
            if (std::abs(ld[i]) < 1e-12) {
                if (std::abs(lo[i]) > 0.5)
                    return none;
                continue;
            }
            double a = (-0.5 - lo[i]) / ld[i], b = (0.5 - lo[i]) / ld[i];
            if (a > b)
                std::swap(a, b);
            // From lo = -2 with ld = 1 this pair allows 1.5 to 2.5; the box is hit only where all
            // three ranges overlap.
            t0 = std::max(t0, a), t1 = std::min(t1, b);
            if (t0 > t1)
                return none;
        }
        double t = t0;
        for (int step = 0; step < 48 && t <= t1 + 1e-6; ++step) {
            // The distance to the surface is a step that cannot pass through it. The step limit
            // ends the walk for rays that graze it.
            const double dist = roundedBoxDistance(lo + t * ld, m_scene.edgeRounding);
            if (dist < 1e-5)
                return t;
            t += dist;
        }
        return none;
    }

    bool inShadow(const Vec& p, const Vec& toLamp, double distance) const {
        // The screen areas are no use here, because they hold only for rays from the camera. A
        // blocker beyond the lamp casts no shadow, hence the distance.
        for (const auto& c : m_capsules)
            if (hitPlaced(p, toLamp, c) < distance)
                return true;
        return m_scene.cubeVisible && hitCube(p, toLamp) < distance;
    }

    // Since y points down, a table at 1.5 puts the top of the shoulders at 0.1.
    double torsoTop() const { return -0.2 + m_scene.tableHeight * 0.2; }

    bool insideTorso(double x, double y) const {
        const double halfWidth = 2.6, top = torsoTop();
        if (y < top || std::abs(x) > halfWidth)
            return false;
        const double shoulder = 0.9; // rounded shoulders
        // Along the top edge dy is 0.9, so only |x| up to 1.7 is inside; the full 2.6 is reached
        // 0.9 further down.
        const double dx = std::abs(x) - (halfWidth - shoulder), dy = top + shoulder - y;
        return dx <= 0 || dy <= 0 || dx * dx + dy * dy <= shoulder * shoulder;
    }

    // Light arriving at a point of a surface from the lamp (with its shadow) and from the room. A surface
    // of gloss g mirrors a few percent of the light: the lamp's disc, blurred the more the rougher it is,
    // and the room, most at grazing angles.
    Vec light(const Vec& p, const Vec& n, const Vec& albedo, const Vec& view, double gloss, double wrap = 0,
              bool shadowed = true) const {
        Vec toLamp = m_lamp - p;
        const double distance = cv::norm(toLamp);
        toLamp /= distance;
        // Inverse-square falloff scaled to 1 at the cube's centre, so lampIntensity is the
        // strength there. At twice that distance the light is a quarter.
        const double falloff = (m_lampReach * m_lampReach) / (distance * distance);
        const double facing = n.dot(toLamp);
        // The start is lifted off the surface so that it does not shadow itself. Faces turned away
        // from the lamp fail the first test and cost no shadow ray.
        const double lit =
            facing > -wrap && !(shadowed && inShadow(p + n * 1e-4, toLamp, distance)) ? 1.0 : 0.0;
        // Wrap carries light past the edge of shade, as on skin and cloth: with 0.35 a surface
        // edge-on to the lamp still gets 0.26, and one facing it gets 1.
        const double diffuse = std::max(0.0, (facing + wrap) / (1 + wrap)) * lit;
        // With y down, a surface facing up gets 1.0 of the ambient light and one facing down gets
        // 0.6.
        const double up = 0.8 - 0.2 * n[1]; // the room gives more light from above
        Vec c = albedo.mul(m_ambient * up + m_lampColour * (diffuse * falloff));
        if (gloss > 0 && facing > 0 && lit > 0) {
            const Vec mirrored = 2 * n.dot(view) * n - view;
            // Rounding can push the product just past 1, where acos has no value, so it is
            // clamped.
            const double apart = std::acos(std::clamp(mirrored.dot(toLamp), -1.0, 1.0));
            const double disc = m_scene.lampRadius / distance;
            const double blur = 0.25 * disc + 0.005 + (1 - gloss) * 0.35;
            if (apart < disc + blur) {
                // A wider highlight is dimmed by the area it spreads over: a blur as wide as the
                // disc leaves a quarter of the strength.
                const double spread = (disc / (disc + blur)) * (disc / (disc + blur));
                // Falls from 1 to 0 across the blurred rim, passing 0.5 at the disc's own edge.
                const double profile = std::clamp((disc + blur - apart) / (2 * blur), 0.0, 1.0);
                c += m_lampColour * (reflectance * lampGlow * spread * profile * falloff);
            }
        }
        const double grazing = 1 - std::clamp(n.dot(view), 0.0, 1.0);
        // Schlick's approximation: 0.05 when seen square-on, rising to 1 at grazing angles.
        const double fresnel =
            reflectance + (1 - reflectance) * grazing * grazing * grazing * grazing * grazing;
        return c + m_ambient * (1.6 * fresnel * gloss);
    }

    Vec trace(const Vec& d, const cv::Point2d& pixel) const {
        const Vec o(0, 0, 0);
        const Hit hit = nearest(o, d, pixel);
        // For Nothing this point has no meaning, and that case returns without using it.
        const Vec p = o + hit.t * d, view = -d;
        switch (hit.surface) {
        case Surface::Cube:
            return shadeCube(p, d, hit.t);
        case Surface::Capsule: {
            const Capsule& c = m_capsules[std::size_t(hit.index)].shape;
            const Vec n = capsuleNormal(p, c);
            // The index shifts the noise so that neighbouring fingers do not show the same grain.
            const double grain =
                0.94 + 0.12 * m_noise.fractal(p[0] * 9 + hit.index * 31, p[1] * 9 + p[2] * 7);
            return light(p, n, c.albedo * grain, view, 0.3, 0.35);
        }
        case Surface::Table:
            return shadeTable(p, view);
        case Surface::Shirt:
            return light(p, Vec(0, 0, -1), m_room.shirt(p[0], p[1]), view, 0, 0.2);
        case Surface::Head: {
            // Must stay the same sphere centre as in nearest, or the normals would not fit the
            // outline.
            const Vec head(0, torsoTop() - 1.6, m_scene.shirtDistance + 0.3);
            const Vec n = cv::normalize(p - head);
            // The normal points upwards here, so the crown of the head becomes hair and the rest
            // skin.
            const bool hair = n[1] < -0.35;
            const Vec albedo = hair ? Vec(0.03, 0.025, 0.02) : m_skin;
            return light(p, n, albedo, view, 0.2, 0.35);
        }
        case Surface::Wall:
            return shadeWall(p, view);
        case Surface::Nothing:
            break;
        }
        return m_ambient;
    }

    // Works in cube axes to find the face and cell under the point, then blends sticker and body
    // by how much of the pixel the sticker covers.
    Vec shadeCube(const Vec& p, const Vec& d, double t) const {
        const HandHeldScene& s = m_scene;
        const Vec local = m_pose.t() * (p - m_centre);
        const double e = 1e-4, r = s.edgeRounding;
        // Central differences of the distance give the outward normal, including on rounded edges.
        // Normalising removes the step size.
        Vec ln(roundedBoxDistance(local + Vec(e, 0, 0), r) - roundedBoxDistance(local - Vec(e, 0, 0), r),
               roundedBoxDistance(local + Vec(0, e, 0), r) - roundedBoxDistance(local - Vec(0, e, 0), r),
               roundedBoxDistance(local + Vec(0, 0, e), r) - roundedBoxDistance(local - Vec(0, 0, e), r));
        ln = cv::normalize(ln);
        const Vec n = m_pose * ln;

        // The coordinate furthest from the centre tells which face the point is on.
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (std::abs(local[i]) > std::abs(local[axis]))
                axis = i;
        // Faces: 0 front (towards the camera), 1 back, 2 left, 3 right, 4 top, 5 bottom; (u, v) as seen
        // from outside for the front, any fixed pair for the others.
        const bool positive = local[axis] > 0;
        int face = 0;
        double u = local[0], v = local[1];
        if (axis == 2) {
            face = positive ? 1 : 0;
            u = positive ? -local[0] : local[0];
        } else if (axis == 0) {
            face = positive ? 3 : 2;
            u = positive ? -local[2] : local[2];
        } else {
            face = positive ? 5 : 4;
            v = positive ? -local[2] : local[2];
        }
        const int n_ = s.numLayers;
        // With three layers u = 0.2 gives gu = 2.1, so column 2 and cu = -0.4 from the cell's
        // centre. At u = 0.5 the floor would give column 3, which the clamp brings back to 2.
        const double gu = (u + 0.5) * n_, gv = (v + 0.5) * n_;
        const int col = std::clamp(int(std::floor(gu)), 0, n_ - 1),
                  row = std::clamp(int(std::floor(gv)), 0, n_ - 1);
        double cu = gu - col - 0.5, cv_ = gv - row - 0.5;
        const bool tiles = s.style == HandHeldScene::StickerStyle::Tiles;
        if (tiles) {
            // Coloured plastic runs over the face's outer edge: only the seams between pieces are dark.
            if ((col == 0 && cu < 0) || (col == n_ - 1 && cu > 0))
                cu = 0;
            if ((row == 0 && cv_ < 0) || (row == n_ - 1 && cv_ > 0))
                cv_ = 0;
        }
        const double half = 0.5 - s.gap / 2;
        const double distance = roundedRectDistance(cu, cv_, half, std::min(s.cornerRadius, half));
        // The floor keeps the footprint finite on faces seen almost edge-on.
        const double facing = std::max(0.15, std::abs(n.dot(d)));
        // Size of one pixel on the face, in cells: at distance 4, focal length 1000 and three
        // layers, a face seen square-on gives 0.012.
        const double footprint = t / (m_lens.focal() * std::sqrt(facing)) * n_;
        // Half covered at the sticker's outline and fully covered half a pixel inside, which
        // smooths the edge.
        double cover = std::clamp(0.5 - distance / footprint, 0.0, 1.0);
        // Stickers stay off the rounded rim: a rounding of 0.1 ends them at 0.43 from the face's
        // centre.
        const bool onFlat = std::max(std::abs(u), std::abs(v)) < 0.5 - r * 0.7;
        if (!tiles && !onFlat)
            cover = 0;

        const int cell = row * n_ + col;
        // The other stickers are stored face by face from face 1, then by row. Face 2, cell 4 with
        // three layers is entry 9 + 4 = 13.
        const int index = face == 0 ? s.frontStickers[std::size_t(cell)]
                                    : s.otherStickers[std::size_t((face - 1) * n_ * n_ + cell)];
        const std::uint64_t key = std::uint64_t(face * 64 + cell);
        Vec sticker = m_palette[std::size_t(index)];
        // Drawn per sticker and not per pixel, so the whole sticker shifts together; each channel
        // then varies half as much.
        const double fade = 1 + s.stickerVariation * (2 * hashUnit(s.seed, key, 1) - 1);
        for (int c = 0; c < 3; ++c)
            sticker[c] *= fade * (1 + 0.5 * s.stickerVariation * (2 * hashUnit(s.seed, key, 2 + c) - 1));
        sticker *= 0.97 + 0.06 * m_noise.fractal(u * 40 + face * 13, v * 40);

        Vec body = m_body;
        // The seam between two pieces is a shadowed slot, darker than the body around it.
        const double seam = std::min(std::abs(std::abs(cu) - 0.5), std::abs(std::abs(cv_) - 0.5));
        // Adding half a footprint keeps the seam from vanishing between pixels when the cube is
        // far away.
        if (seam < 0.02 + footprint * 0.5)
            body *= 0.35;
        const Vec albedo = body * (1 - cover) + sticker * cover;
        const double gloss = cover * s.stickerGloss + (1 - cover) * 0.5;
        return light(p, n, albedo, -d, gloss);
    }

    Vec shadeTable(const Vec& p, const Vec& view) const {
        const SurfaceLook look = m_room.table(p);
        return light(p, Vec(0, -1, 0), look.albedo, view, look.gloss);
    }

    // The wall is far behind: the shadows of the cube and hands fall on the table or the player.
    Vec shadeWall(const Vec& p, const Vec& view) const {
        const SurfaceLook look = m_room.wall(p);
        // A glowing part of the wall gives its own light and is not lit again.
        return look.glow ? *look.glow : light(p, Vec(0, 0, -1), look.albedo, view, look.gloss, 0, false);
    }

    const HandHeldScene& m_scene;
    Lens m_lens;
    ValueNoise m_noise;
    // Declared after the lens and noise because members are built in this order and the room is
    // given m_noise.
    RoomSurfaces m_room;
    cv::Matx33d m_pose;
    Vec m_centre, m_lamp, m_lampColour, m_ambient;
    double m_lampReach{1};
    std::vector<PlacedCapsule> m_capsules;
    cv::Rect2d m_cubeArea;
    std::array<Vec, 6> m_palette;
    Vec m_body, m_skin;
};

} // namespace

// Throws std::invalid_argument for a scene that cannot be drawn. The sticker counts and palette
// indices are checked here because shadeCube looks them up without checking.
HandHeldFrame renderHandHeldFrame(const HandHeldScene& scene) {
    const int n = scene.numLayers;
    if (scene.frameWidth < 16 || scene.frameHeight < 16 || n < 1)
        throw std::invalid_argument("renderHandHeldFrame: frame or order too small");
    if (scene.frontStickers.size() != std::size_t(n * n) ||
        scene.otherStickers.size() != std::size_t(5 * n * n))
        throw std::invalid_argument("renderHandHeldFrame: expected one palette index per sticker");
    for (int index : scene.frontStickers)
        if (index < 0 || index >= 6)
            throw std::invalid_argument("renderHandHeldFrame: palette index out of range");
    for (int index : scene.otherStickers)
        if (index < 0 || index >= 6)
            throw std::invalid_argument("renderHandHeldFrame: palette index out of range");

    const HandHeldRenderer renderer(scene);
    const cv::Mat picture = webcamPicture(renderer.render(), scene);
    HandHeldFrame out;
    out.image = vision::BgraImage(scene.frameWidth, scene.frameHeight);
    // A view over the output's own pixels. Its size and type must match what cvtColor produces, or
    // OpenCV would allocate another buffer and the output would stay unfilled.
    cv::Mat bgra(scene.frameHeight, scene.frameWidth, CV_8UC4, out.image.data(), out.image.stride());
    cv::cvtColor(picture, bgra, cv::COLOR_BGR2BGRA);

    if (scene.cubeVisible) {
        // The box is measured in the centred square of the frame: 1280 x 720 gives m = 720 and x0
        // = 280, so pixel column 640 becomes 0.5.
        const double m = std::min(scene.frameWidth, scene.frameHeight);
        const double x0 = std::floor((scene.frameWidth - m) / 2),
                     y0 = std::floor((scene.frameHeight - m) / 2);
        auto at = [&](double x, double y) {
            return renderer.lens().project(renderer.toWorld(Vec(x, y, -0.5)));
        };
        // These are the corners of the sharp-edged front face, before any rounding.
        const cv::Point2d tl = at(-0.5, -0.5), tr = at(0.5, -0.5), br = at(0.5, 0.5), bl = at(-0.5, 0.5);
        const cv::Point2d centre = at(0, 0);
        // Averaging opposite edges evens out perspective, which makes the nearer edge longer.
        const double width = (cv::norm(tr - tl) + cv::norm(br - bl)) / 2;
        const double height = (cv::norm(bl - tl) + cv::norm(br - tr)) / 2;
        out.trueBox = NormalisedBox{(centre.x - x0) / m, (centre.y - y0) / m, width / m, height / m};
        // Adding the top and bottom edges gives their mean direction. With y down, a positive
        // angle is a clockwise turn on the picture.
        const cv::Point2d top = (tr - tl) + (br - bl);
        out.trueRollDegrees = std::atan2(top.y, top.x) * 180 / std::numbers::pi;
    }
    return out;
}

} // namespace media
