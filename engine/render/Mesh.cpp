/*
 * Turns shape descriptions into indexed triangles and keeps one shared mesh per distinct shape.
 * Build clamps the counts, lets a helper per kind append vertices and triangles through a Builder,
 * then measures the bounds from the result. Shared searches a process-wide list by shape and
 * builds on a miss. Lod asks LodShape for a coarser description, fetches that from Shared and
 * remembers the pointer in the mesh.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

MeshShape MeshShape::Box(Vec3 size) { return {MeshKind::Box, size, 0, 0}; }
// The ring count stays 0 here, so Build derives the bands from the segments.
MeshShape MeshShape::Sphere(float radius, int segments) {
    return {MeshKind::Sphere, Vec3(radius, radius, radius), segments, 0};
}
MeshShape MeshShape::Capsule(float radius, float height, int segments) {
    return {MeshKind::Capsule, Vec3(radius, height, radius), segments, 0};
}
MeshShape MeshShape::Cylinder(float radius, float height, int segments) {
    return {MeshKind::Cylinder, Vec3(radius, height, radius), segments, 0};
}
MeshShape MeshShape::Cone(float radius, float height, int segments) {
    return {MeshKind::Cone, Vec3(radius, height, radius), segments, 0};
}
MeshShape MeshShape::Plane(float width, float depth, int cells) {
    return {MeshKind::Plane, Vec3(width, 0, depth), cells, 0};
}
// The tube radius travels in size.y and the sides around the tube in rings.
MeshShape MeshShape::Torus(float radius, float tube, int segments, int sides) {
    return {MeshKind::Torus, Vec3(radius, tube, radius), segments, sides};
}

namespace {

struct Builder {
    Mesh& m;
    // Returns the index for use in Tri and Quad. The normal may have any length except zero.
    // Sixteen bits are enough for the clamped counts: the largest mesh, a plane of 100 by 100
    // cells, has 101 * 101 = 10201 vertices.
    uint16_t Vertex(Vec3 p, Vec3 n) {
        m.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(m.vertices.size() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // Corners counter-clockwise seen from outside.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// One row of a surface of revolution around Y.
struct ProfileRow {
    float radius;
    float y;
    float normalRadial;  // normal = (normalRadial * outward, normalY)
    float normalY;
};

// Revolves rows (bottom to top) around Y; rows of radius 0 become poles.
void Lathe(Builder& b, const std::vector<ProfileRow>& rows, int segments) {
    // Counting from the vertices already there lets several parts, such as a side and its caps,
    // share one mesh.
    const uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
    const float step = 2 * math::kPi / static_cast<float>(segments);
    for (const ProfileRow& r : rows) {
        // A pole row also gets one vertex per segment, all at the same point, so that each side of
        // a cone's tip can have its own normal.
        for (int j = 0; j < segments; ++j) {
            float t = step * static_cast<float>(j);
            Vec3 out(std::cos(t), 0, std::sin(t));
            b.Vertex(Vec3(out.x * r.radius, r.y, out.z * r.radius), out * r.normalRadial + Vec3(0, r.normalY, 0));
        }
    }
    auto at = [&](size_t row, int j) {
        // The modulo joins the last column to the first, so there is no doubled seam.
        return static_cast<uint16_t>(first + row * static_cast<size_t>(segments) + static_cast<size_t>(j % segments));
    };
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        // At a pole two corners of the quad coincide, so one of its triangles has no area and is
        // left out. A sphere of 10 segments and 5 bands gets 10 + 3 * 20 + 10 = 80 triangles.
        const bool lowPole = rows[i].radius <= 0, highPole = rows[i + 1].radius <= 0;
        for (int j = 0; j < segments; ++j) {
            uint16_t a = at(i, j), bb = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (!highPole) b.Tri(a, bb, c);
            if (!lowPole) b.Tri(a, c, d);
        }
    }
}

// A flat disc closing a lathe at height y, facing up or down.
void Cap(Builder& b, float radius, float y, bool up, int segments) {
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    // The cap has its own rim vertices, because the side's vertices at the same places carry
    // outward normals and sharing them would round the edge in smooth shading.
    uint16_t centre = b.Vertex(Vec3(0, y, 0), n);
    const uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
    const float step = 2 * math::kPi / static_cast<float>(segments);
    for (int j = 0; j < segments; ++j) {
        float t = step * static_cast<float>(j);
        b.Vertex(Vec3(std::cos(t) * radius, y, std::sin(t) * radius), n);
    }
    for (int j = 0; j < segments; ++j) {
        uint16_t p = static_cast<uint16_t>(first + j), q = static_cast<uint16_t>(first + (j + 1) % segments);
        // Angles run from +X towards +Z, which is clockwise seen from above, so the upper cap
        // swaps its rim corners to face outward.
        if (up)
            b.Tri(centre, q, p);
        else
            b.Tri(centre, p, q);
    }
}

// Rows of a half sphere of radius r around the centre height cy, from its pole to its equator
// (bottom half) or from its equator to its pole (top half).
void HemisphereRows(std::vector<ProfileRow>& rows, float r, float cy, int bands, bool top) {
    for (int i = 0; i <= bands; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(bands);
        float lat = top ? k * math::kPi / 2 : -math::kPi / 2 + k * math::kPi / 2;
        float c = std::cos(lat), s = std::sin(lat);
        // The float cosine of a quarter turn is not exactly 0, while Lathe knows a pole only by a
        // radius of 0 or less.
        if (i == (top ? bands : 0)) c = 0;  // exact poles
        rows.push_back({r * c, cy + r * s, c, s});
    }
}

void BuildBox(Builder& b, Vec3 size) {
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, u, v;
    };
    // cross(u, v) == n for each face, so the corners below run counter-clockwise from outside.
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        // Multiplying by the half size picks out one extent per axis. For size (2, 4, 6) the +X
        // face has its centre at (1, 0, 0), u = (0, 2, 0) and v = (0, 0, 3). Faces share no
        // vertices, 24 in all, so each keeps its flat normal.
        Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        uint16_t i0 = b.Vertex(c - u - v, f.n), i1 = b.Vertex(c + u - v, f.n);
        uint16_t i2 = b.Vertex(c + u + v, f.n), i3 = b.Vertex(c - u + v, f.n);
        b.Quad(i0, i1, i2, i3);
    }
}

void BuildPlane(Builder& b, float width, float depth, int cells) {
    const Vec3 n(0, 1, 0);
    const uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
    // Cells need one more line of vertices than their count: a single cell runs from -0.5 to 0.5
    // of the width.
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float x = (static_cast<float>(i) / static_cast<float>(cells) - 0.5f) * width;
            float z = (static_cast<float>(j) / static_cast<float>(cells) - 0.5f) * depth;
            b.Vertex(Vec3(x, 0, z), n);
        }
    auto at = [&](int i, int j) { return static_cast<uint16_t>(first + i * (cells + 1) + j); };
    // Going along Z before X makes the quads face up.
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

void BuildTorus(Builder& b, float radius, float tube, int segments, int sides) {
    const uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
    // j goes around the ring and k around the tube. Both wrap in the index lookup, so 16 segments
    // with 8 sides need just 128 vertices for 256 triangles.
    for (int j = 0; j < segments; ++j) {
        float t = 2 * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
        Vec3 out(std::cos(t), 0, std::sin(t));
        for (int k = 0; k < sides; ++k) {
            float p = 2 * math::kPi * static_cast<float>(k) / static_cast<float>(sides);
            Vec3 n = out * std::cos(p) + Vec3(0, std::sin(p), 0);
            b.Vertex(out * radius + n * tube, n);
        }
    }
    auto at = [&](int j, int k) { return static_cast<uint16_t>(first + (j % segments) * sides + (k % sides)); };
    for (int j = 0; j < segments; ++j)
        for (int k = 0; k < sides; ++k) b.Quad(at(j, k), at(j, k + 1), at(j + 1, k + 1), at(j + 1, k));
}

}  // namespace

Mesh Mesh::Build(const MeshShape& shapeIn) {
    Mesh m;
    // The shape is kept as asked, before clamping, because Shared compares it with later requests
    // and Lod starts from it.
    m.shape = shapeIn;
    Builder b{m};
    const MeshShape& s = shapeIn;
    // Zero or less means the default of 10. The plane and the torus clamp their own counts below,
    // with other defaults.
    const int segments = std::clamp(s.segments > 0 ? s.segments : 10, 3, 64);
    const float r = std::max(0.0f, s.size.x);
    switch (s.kind) {
        case MeshKind::Box:
            BuildBox(b, s.size);
            break;
        case MeshKind::Sphere: {
            std::vector<ProfileRow> rows;
            int bands = std::clamp(s.rings > 0 ? s.rings : segments / 2, 2, 32);
            for (int i = 0; i <= bands; ++i) {
                float lat = -math::kPi / 2 + math::kPi * static_cast<float>(i) / static_cast<float>(bands);
                float c = (i == 0 || i == bands) ? 0 : std::cos(lat), sn = std::sin(lat);
                rows.push_back({r * c, r * sn, c, sn});
            }
            Lathe(b, rows, segments);
            break;
        }
        case MeshKind::Capsule: {
            // A height below twice the radius is raised to it, which leaves a sphere.
            float half = std::max(s.size.y * 0.5f, r);
            int bands = std::clamp(s.rings > 0 ? s.rings : (segments + 3) / 4, 1, 16);
            // An automatic count gives each cap at least two bands, but an explicit 1 is
            // respected: LodShape relies on it for its coarse capsules.
            if (s.rings <= 0) bands = std::max(2, bands);
            std::vector<ProfileRow> rows;
            HemisphereRows(rows, r, -(half - r), bands, false);
            if (half - r <= 1e-6f) rows.pop_back();  // a sphere: the two equators are one row
            // With a straight part, both equators stay and the strip between them forms the side.
            // Radius 0.5 and height 2 put the cap centres at -0.5 and 0.5.
            HemisphereRows(rows, r, half - r, bands, true);
            Lathe(b, rows, segments);
            break;
        }
        case MeshKind::Cylinder: {
            float h = s.size.y * 0.5f;
            Lathe(b, {{r, -h, 1, 0}, {r, h, 1, 0}}, segments);
            Cap(b, r, -h, false, segments);
            Cap(b, r, h, true, segments);
            break;
        }
        case MeshKind::Cone: {
            float h = s.size.y;
            float len = std::sqrt(h * h + r * r);
            // The normal is perpendicular to the slope: radius 3 and height 4 give (0.8, 0.6). A
            // cone with no size falls back to pointing outward, which avoids dividing by zero.
            float nr = len > 0 ? h / len : 1, ny = len > 0 ? r / len : 0;
            Lathe(b, {{r, -h * 0.5f, nr, ny}, {0, h * 0.5f, nr, ny}}, segments);
            Cap(b, r, -h * 0.5f, false, segments);
            break;
        }
        case MeshKind::Plane:
            BuildPlane(b, s.size.x, s.size.z, std::clamp(s.segments > 0 ? s.segments : 1, 1, 100));
            break;
        case MeshKind::Torus:
            BuildTorus(b, r, std::max(0.0f, s.size.y), std::clamp(s.segments > 0 ? s.segments : 16, 3, 64),
                       std::clamp(s.rings > 0 ? s.rings : 8, 3, 32));
            break;
    }
    if (!m.vertices.empty()) {
        m.boundsMin = m.boundsMax = m.vertices[0].position;
        for (const MeshVertex& v : m.vertices) {
            m.boundsMin = glm::min(m.boundsMin, v.position);
            m.boundsMax = glm::max(m.boundsMax, v.position);
            // Measured from the origin and not from the middle of the box, so the sphere still
            // holds the mesh when it turns about its origin. A unit box gives about 0.87.
            m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
        }
    }
    return m;
}

MeshShape Mesh::LodShape(const MeshShape& shape, int level) {
    MeshShape s = shape;
    if (level <= 0) return s;
    // Resolves an unset count to the default Build would use, so that the halving and the final
    // comparison work on real numbers.
    const int seg = shape.segments > 0 ? shape.segments : (shape.kind == MeshKind::Torus ? 16 : 10);
    switch (shape.kind) {
        case MeshKind::Box:
        case MeshKind::Plane:
            return s;
        // Round things stay round at any facet count, so they go down to four.
        case MeshKind::Sphere:
            // The default 10 segments become 5 with 2 rings at level 1, then 4 with 2 rings at
            // level 2.
            s.segments = level == 1 ? std::max(5, seg / 2) : 4;
            s.rings = level == 1 ? std::max(2, s.segments / 2) : 2;
            break;
        case MeshKind::Capsule:
            s.segments = level == 1 ? std::max(5, seg / 2) : 4;
            s.rings = 1;
            break;
        // Prisms and pyramids are drawn faceted on purpose; six sides keep their outline.
        case MeshKind::Cylinder:
        case MeshKind::Cone:
            // The floor of six means the default 10 sides give the same shape at both levels.
            s.segments = level == 1 ? std::max(6, seg / 2) : 6;
            break;
        case MeshKind::Torus: {
            const int sides = shape.rings > 0 ? shape.rings : 8;
            // The default 16 by 8 becomes 8 by 4, then 6 by 4.
            s.segments = level == 1 ? std::max(6, seg / 2) : 6;
            s.rings = level == 1 ? std::max(4, sides / 2) : 4;
            break;
        }
    }
    // Never finer than the original.
    if (s.segments >= seg && (shape.kind != MeshKind::Torus || s.rings >= shape.rings)) return shape;
    return s;
}

const Mesh* Mesh::Lod(int level) const {
    if (level <= 0) return this;
    // A reference to the slot, so the assignment below fills the cache. Levels above 2 use the
    // level 2 slot.
    const Mesh*& slot = lod_[std::min(level, 2) - 1];
    if (!slot) {
        MeshShape coarse = LodShape(shape, std::min(level, 2));
        // A shape that cannot get coarser stores the mesh itself, so later calls skip the work
        // too.
        slot = coarse == shape ? this : Shared(coarse);
    }
    return slot;
}

const Mesh* Mesh::Shared(const MeshShape& shape) {
    // Holding the meshes by pointer keeps their addresses fixed while the list grows. Entries are
    // not removed, so each new size adds a mesh until the process ends.
    static std::vector<std::unique_ptr<Mesh>> meshes;
    for (auto& m : meshes)
        if (m->shape == shape) return m.get();
    meshes.push_back(std::make_unique<Mesh>(Build(shape)));
    return meshes.back().get();
}

}  // namespace engine
