#include "platform/scene3d/Geometry.h"

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>

// Extruded text. The outline comes from the font as polygons; the caps are filled by the even-odd rule, one
// horizontal slab at a time (between two successive vertex heights no outline edge starts, ends or crosses
// another, so the edges crossing a slab pair up left to right into trapezoids). Walls run along every outline
// edge, facing away from the filled side.
namespace scene3d {
namespace {

// Outlines are taken at this pixel size and scaled down, so that hinting cannot distort small text.
constexpr double kOutlinePixelSize = 100.0;

struct Edge {
    QPointF a;
    QPointF b;
};

double xAt(const Edge& e, double y) {
    const double t = (y - e.a.y()) / (e.b.y() - e.a.y());
    return e.a.x() + t * (e.b.x() - e.a.x());
}

bool insideEvenOdd(const std::vector<Edge>& edges, QPointF p) {
    bool inside = false;
    for (const Edge& e : edges) {
        if ((e.a.y() > p.y()) != (e.b.y() > p.y()) && p.x() < xAt(e, p.y()))
            inside = !inside;
    }
    return inside;
}

} // namespace

std::shared_ptr<Geometry> Geometry::text(const std::string& utf8, float extrusionDepth, float fontSize) {
    QFont font;
    font.setPixelSize(static_cast<int>(kOutlinePixelSize));
    QPainterPath path;
    path.addText(QPointF(0, 0), font, QString::fromStdString(utf8));
    return extrudedOutline(path, extrusionDepth, static_cast<float>(fontSize / kOutlinePixelSize));
}

std::shared_ptr<Geometry> Geometry::extrudedOutline(const QPainterPath& path, float extrusionDepth,
                                                    float scale) {
    const double fontSize = scale * kOutlinePixelSize;

    // Outline edges in text space: y up, baseline at y = 0.
    std::vector<Edge> edges;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (int i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a(polygon[i].x() * scale, -polygon[i].y() * scale);
            const QPointF b(polygon[i + 1].x() * scale, -polygon[i + 1].y() * scale);
            if (a != b)
                edges.push_back({a, b});
        }
    }

    auto mesh = std::make_shared<Mesh>();
    const float front = extrusionDepth / 2;
    auto vertex = [&](QPointF p, float z, Vec3 normal) {
        mesh->vertices.push_back(
            {{static_cast<float>(p.x()), static_cast<float>(p.y()), z},
             normal,
             {static_cast<float>(p.x() / fontSize), static_cast<float>(-p.y() / fontSize)},
             {1, 0, 0}});
        return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
    };

    GeometryElement caps;
    std::vector<double> heights;
    for (const Edge& e : edges) {
        heights.push_back(e.a.y());
        heights.push_back(e.b.y());
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    for (std::size_t h = 0; h + 1 < heights.size(); ++h) {
        const double y0 = heights[h];
        const double y1 = heights[h + 1];
        const double mid = (y0 + y1) / 2;
        std::vector<const Edge*> crossing;
        for (const Edge& e : edges)
            if ((e.a.y() <= y0 && e.b.y() >= y1) || (e.b.y() <= y0 && e.a.y() >= y1))
                crossing.push_back(&e);
        std::sort(crossing.begin(), crossing.end(),
                  [mid](const Edge* l, const Edge* r) { return xAt(*l, mid) < xAt(*r, mid); });
        for (std::size_t k = 0; k + 1 < crossing.size(); k += 2) {
            const QPointF bl(xAt(*crossing[k], y0), y0), tl(xAt(*crossing[k], y1), y1);
            const QPointF br(xAt(*crossing[k + 1], y0), y0), tr(xAt(*crossing[k + 1], y1), y1);
            for (int side = 0; side < 2; ++side) {
                const float z = side == 0 ? front : -front;
                const Vec3 n{0, 0, side == 0 ? 1.0f : -1.0f};
                const std::uint32_t a = vertex(bl, z, n), b = vertex(br, z, n), c = vertex(tr, z, n),
                                    d = vertex(tl, z, n);
                if (side == 0)
                    caps.indices.insert(caps.indices.end(), {a, b, c, a, c, d});
                else
                    caps.indices.insert(caps.indices.end(), {a, c, b, a, d, c});
            }
        }
    }
    mesh->elements.push_back(std::move(caps));

    GeometryElement walls;
    for (const Edge& e : edges) {
        const QPointF d = e.b - e.a;
        const double len = std::hypot(d.x(), d.y());
        QPointF outward(d.y() / len, -d.x() / len);
        const QPointF probe = (e.a + e.b) / 2 + outward * (1e-4 * fontSize);
        if (insideEvenOdd(edges, probe))
            outward = -outward;
        const Vec3 n{static_cast<float>(outward.x()), static_cast<float>(outward.y()), 0};
        const std::uint32_t a = vertex(e.a, front, n), b = vertex(e.b, front, n), c = vertex(e.b, -front, n),
                            f = vertex(e.a, -front, n);
        // Counter-clockwise seen from the outward side.
        const bool flip = (d.x() * outward.y() - d.y() * outward.x()) > 0;
        if (flip)
            walls.indices.insert(walls.indices.end(), {a, b, c, a, c, f});
        else
            walls.indices.insert(walls.indices.end(), {a, c, b, a, f, c});
    }
    mesh->elements.push_back(std::move(walls));
    mesh->computeBounds();
    return std::make_shared<Geometry>(GeometryKind::Text, mesh);
}

} // namespace scene3d
