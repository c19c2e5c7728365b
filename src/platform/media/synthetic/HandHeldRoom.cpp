/*
 * Gives the colour, gloss and glow of single points on the surfaces around the cube. An answer is
 * worked out from the point's coordinates, the scene's settings, noise and seeded hashes, with
 * nothing kept between calls. Patterns come from remainders and cell numbers: a point finds its
 * stripe, key, book or tile, and a hash of that cell's number gives the whole cell one look.
 */
#include "platform/media/synthetic/HandHeldRoom.h"

#include <cmath>

namespace media::raycast {

// Both references are kept, not copied, so the scene and the noise must outlive this object.
RoomSurfaces::RoomSurfaces(const HandHeldScene& scene, const ValueNoise& noise)
    : m_scene(scene), m_noise(noise) {}

Vec RoomSurfaces::shirt(double x, double y) const {
    const HandHeldScene& s = m_scene;
    const Vec a = linear(s.shirtColour), b = linear(s.shirtSecond);
    const double fold = 0.9 + 0.2 * m_noise.fractal(x * 0.8 + 50, y * 0.8);
    double t = 0;
    // The hash takes the seed and a fixed number but not the point, so the whole shirt shares one
    // pitch; a hash of 0.5 gives 0.425.
    const double pitch = 0.25 + hashUnit(s.seed, 71) * 0.35;
    switch (s.shirt) {
    case HandHeldScene::Shirt::Plain:
        break;
    case HandHeldScene::Shirt::Stripes:
        // fmod keeps the sign of its first argument, so the 100 moves the pattern clear of a seam
        // at zero. With pitch 0.425, y = -0.3 leaves 0.25, past the stripe's 0.191, and shows the
        // first colour.
        t = std::fmod(std::abs(y + 100), pitch) < pitch * 0.45 ? 1 : 0;
        break;
    case HandHeldScene::Shirt::Checks: {
        const bool h = std::fmod(x + 100, pitch) < pitch * 0.5, v = std::fmod(y + 100, pitch) < pitch * 0.5;
        // Two crossing sets of stripes add up: both give the second colour, one an even mix, none
        // the first colour.
        t = (h ? 0.5 : 0) + (v ? 0.5 : 0);
        break;
    }
    case HandHeldScene::Shirt::Dots: {
        const double cx = std::fmod(x + 100, pitch) - pitch / 2, cy = std::fmod(y + 100, pitch) - pitch / 2;
        t = std::hypot(cx, cy) < pitch * 0.2 ? 1 : 0;
        break;
    }
    }
    return (a * (1 - t) + b * t) * fold;
}

SurfaceLook RoomSurfaces::table(const Vec& p) const {
    const HandHeldScene& s = m_scene;
    Vec albedo = linear(s.table);
    // The noise changes slowly along x and fast along z, so the bands of the sine below waver but
    // stay long in x.
    const double warp = m_noise.fractal(p[0] * 0.3, p[2] * 2.0) * 6;
    const double grain = 0.5 + 0.5 * std::sin(p[2] * 9 + warp * 3);
    albedo *= 1 - s.tableGrain * 0.35 * grain;
    albedo *= 0.95 + 0.1 * m_noise.at(p[0] * 25, p[2] * 25);
    if (s.keyboardOnTable) {
        // A keyboard lying in front of the cube: rows of keys, each row shifted a little.
        const double kx = p[0] + 2.2, kz = p[2] - (s.cubeCentre[2] - 2.2);
        // Five rows of 0.3 fill the depth of 1.5. The tests above zero also let int() and fmod
        // below work on positive numbers.
        if (kx > 0 && kx < 4.4 && kz > 0 && kz < 1.5) {
            const double pitch = 0.3;
            const int rowIndex = int(kz / pitch);
            const double shift = rowIndex * pitch * 0.27;
            // Position within one key's cell, 0 to 1. For kx = 1.0 and kz = 0.7 the row is 2, the
            // shift 0.162, fx 0.87 and fz 0.33: on a key.
            const double fx = std::fmod(kx + shift, pitch) / pitch, fz = std::fmod(kz, pitch) / pitch;
            const bool key = fx > 0.1 && fx < 0.9 && fz > 0.1 && fz < 0.9;
            albedo = key ? linear(s.shirtSecond) * 0.9 : Vec(0.02, 0.02, 0.02);
        }
    }
    return {albedo, 0.4, std::nullopt};
}

// Things are laid on in list order, so a later one paints over an earlier one. Tiles and window
// glass return at once and end the search, so later things cannot cover them.
SurfaceLook RoomSurfaces::wall(const Vec& p) const {
    const HandHeldScene& s = m_scene;
    Vec albedo = linear(s.wall) * (0.93 + 0.1 * m_noise.fractal(p[0] * 0.7, p[1] * 0.7));
    for (const auto& thing : s.wallThings) {
        const double lx = p[0] - (thing.x - thing.width / 2), ly = p[1] - (thing.y - thing.height / 2);
        if (lx < 0 || ly < 0 || lx > thing.width || ly > thing.height)
            continue;
        const double fx = lx / thing.width, fy = ly / thing.height;
        const Vec colour = linear(thing.colour);
        using Kind = HandHeldScene::WallThing::Kind;
        switch (thing.kind) {
        case Kind::Poster: {
            // Numbers the blocks of a grid three wide and four high: fx = 0.5, fy = 0.6 gives 1 +
            // 3 * 2 = 7.
            const int block = int(fx * 3) + 3 * int(fy * 4);
            const double h = hashUnit(thing.seed, std::uint64_t(block));
            albedo = h < 0.5 ? colour
                             : Vec(hashUnit(thing.seed, 9, block), hashUnit(thing.seed, 8, block),
                                   hashUnit(thing.seed, 7, block)) *
                                   0.8;
            break;
        }
        case Kind::Window: {
            // Tall panes of sky between frame bars: bright enough to clip.
            const double bar = 0.04;
            // Two panes across and three down. The glass glows more towards its lower edge, from
            // 2.5 to 4.5 times the colour before noise.
            const double px = std::fmod(fx * 2, 1.0), py = std::fmod(fy * 3, 1.0);
            if (px < bar || px > 1 - bar || py < bar * 0.7 || py > 1 - bar * 0.7)
                albedo = Vec(0.8, 0.8, 0.78);
            else
                return {albedo, 0, colour * (2.5 + 2 * fy) * (0.9 + 0.2 * m_noise.at(fx * 9, fy * 9))};
            break;
        }
        case Kind::Shelf: {
            // Books of varied width and colour on shelves.
            const double shelfRow = std::floor(fy * 3), fyIn = fy * 3 - shelfRow;
            if (fyIn > 0.9) {
                albedo = colour * 0.6;
                break;
            }
            // Depends on the row alone, so the points of one shelf agree on where its books begin.
            const double width = 0.09 + 0.06 * hashUnit(thing.seed, std::uint64_t(shelfRow));
            const double bookIndex = std::floor(lx / width);
            const double top =
                0.1 + 0.35 * hashUnit(thing.seed, std::uint64_t(bookIndex), std::uint64_t(shelfRow));
            const double edge = lx / width - bookIndex;
            if (fyIn < top || edge < 0.06)
                albedo = Vec(0.02, 0.02, 0.02);
            else
                albedo = Vec(hashUnit(thing.seed, 1, std::uint64_t(bookIndex * 7 + shelfRow)),
                             hashUnit(thing.seed, 2, std::uint64_t(bookIndex * 7 + shelfRow)),
                             hashUnit(thing.seed, 3, std::uint64_t(bookIndex * 7 + shelfRow))) *
                         0.7;
            break;
        }
        case Kind::Calendar: {
            // Seven columns by five rows under a heading that takes the top quarter. The heading's
            // cy of 0.5 keeps it off the grid lines.
            const double cx = std::fmod(fx * 7, 1.0),
                         cy = fy < 0.25 ? 0.5 : std::fmod((fy - 0.25) / 0.75 * 5, 1.0);
            albedo = fy < 0.25                  ? colour
                     : (cx < 0.05 || cy < 0.05) ? Vec(0.05, 0.05, 0.05)
                                                : Vec(0.85, 0.85, 0.82);
            if (fy >= 0.25 && cx > 0.2 && cx < 0.35 && cy > 0.15 && cy < 0.35)
                albedo = Vec(0.05, 0.05, 0.05);
            break;
        }
        case Kind::TilePanel: {
            // A fixed size, so a larger panel shows more tiles, not bigger ones.
            const double tile = 0.45;
            const double tx = std::fmod(lx, tile) / tile, ty = std::fmod(ly, tile) / tile;
            const bool grout = tx < 0.05 || ty < 0.05;
            albedo = grout ? Vec(0.35, 0.35, 0.33)
                           : colour * (0.95 + 0.1 * hashUnit(thing.seed, std::uint64_t(lx / tile),
                                                             std::uint64_t(ly / tile)));
            return {albedo, grout ? 0.0 : 0.8, std::nullopt};
        }
        case Kind::Frame: {
            const double border = 0.08;
            if (fx < border || fx > 1 - border || fy < border || fy > 1 - border)
                albedo = colour * 0.5;
            else
                albedo = Vec(m_noise.fractal(fx * 3 + 7, fy * 3), m_noise.fractal(fx * 3 + 70, fy * 3),
                             m_noise.fractal(fx * 3, fy * 3 + 11)) *
                         0.8;
            break;
        }
        }
    }
    return {albedo, 0, std::nullopt};
}

} // namespace media::raycast
