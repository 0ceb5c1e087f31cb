/*
 * Checks the geometry that Mesh::Build, Mesh::Shared and Mesh::Lod hand out, with no window
 * involved. Three helpers do the measuring: one welds vertices and pairs up directed edges, one
 * sums signed tetrahedra into a volume, and one compares stored normals with the winding. Closed
 * shapes go through all three, at full detail and again at their coarser levels. The plane has a
 * border, so of the three only the normal check applies to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct ClosedCase {
    const char* name;
    MeshShape shape;
    int vertices;
    int triangles;
    float volume;  // of the smooth shape the mesh approximates
};

const float kPi = math::kPi;

// A watertight surface wound consistently has every directed edge exactly once, paired with its
// reverse; vertices at one position (split for their normals) count as one.
void ExpectClosedAndConsistent(const Mesh& m) {
    // Positions are rounded to a grid of 1e-4 units, so corner copies that differ only in their
    // normal share one id: the box's 24 vertices come down to 8.
    std::map<std::tuple<long, long, long>, int> weld;
    std::vector<int> id(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vec3 p = m.vertices[i].position * 1e4f;
        auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        // weld.size() is read before the insertion, so a new position gets the next free id; for a
        // known key emplace changes nothing and returns the earlier id.
        id[i] = weld.emplace(key, static_cast<int>(weld.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    // The modulo closes the triangle: k = 2 gives the edge from the third corner back to the
    // first.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++edges[{id[m.indices[t + k]], id[m.indices[t + (k + 1) % 3]]}];
    // An ASSERT that fails in here leaves only this helper, so the calling test goes on with its
    // remaining checks.
    for (auto& [e, n] : edges) {
        ASSERT_EQ(n, 1) << "edge used twice the same way";
        ASSERT_EQ(edges.count({e.second, e.first}), 1u) << "open edge";
    }
}

// Signed volume by the divergence theorem: positive only when the faces point outward.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
             c = m.vertices[m.indices[t + 2]].position;
        // One tetrahedron between the origin and the triangle. The parts outside the body cancel
        // only on a closed surface. For the 1 x 2 x 3 box each of the six sides adds 1, giving 6.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// The stored normals agree with the winding of every triangle they belong to.
void ExpectNormalsMatchWinding(const Mesh& m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Must come before the normalize below, which would divide by zero on a triangle without
        // area.
        ASSERT_GT(glm::length(face), 0) << "degenerate triangle " << t / 3;
        for (const MeshVertex* v : {&a, &b, &c}) {
            ASSERT_NEAR(glm::length(v->normal), 1, 1e-4);
            // Smooth normals lean away from the flat face, so anything up to about 87 degrees
            // passes; a flipped triangle gives a negative value.
            ASSERT_GT(glm::dot(glm::normalize(face), v->normal), 0.05f) << "triangle " << t / 3;
        }
    }
}

}  // namespace

TEST(MeshTest, ClosedShapesAreWatertightFaceOutwardAndApproximateTheirVolume) {
    // The capsule's height includes its caps: 2 less two radii of 0.5 leaves a cylinder 1 long.
    // The pyramid's base is a square with diagonal 1, so its area is 0.5 and its volume 0.5 / 3.
    const ClosedCase cases[] = {
        {"box", MeshShape::Box(Vec3(1, 2, 3)), 24, 12, 6},
        {"sphere", MeshShape::Sphere(0.5f, 10), 60, 80, 4.0f / 3 * kPi * 0.125f},
        {"capsule", MeshShape::Capsule(0.5f, 2, 10), 80, 120, kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f},
        {"squat capsule is a sphere", MeshShape::Capsule(0.5f, 0.5f, 8), 40, 48, 4.0f / 3 * kPi * 0.125f},
        {"cylinder", MeshShape::Cylinder(0.5f, 1, 10), 42, 40, kPi * 0.25f},
        {"cone", MeshShape::Cone(0.5f, 1, 10), 31, 20, kPi * 0.25f / 3},
        {"pyramid", MeshShape::Cone(0.5f, 1, 4), 13, 8, 0.5f / 3},
        {"torus", MeshShape::Torus(0.5f, 0.15f, 16, 8), 128, 256, 2 * kPi * kPi * 0.5f * 0.15f * 0.15f},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = Mesh::Build(c.shape);
        EXPECT_EQ(static_cast<int>(m.vertices.size()), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        ExpectClosedAndConsistent(m);
        ExpectNormalsMatchWinding(m);
        float v = SignedVolume(m);
        // Facets cut inside the round shapes, so a low-poly volume is a little smaller.
        EXPECT_GT(v, c.volume * 0.75f);
        // The box and the pyramid have no curve to cut, so they reach the full figure and need
        // this margin for rounding.
        EXPECT_LT(v, c.volume * 1.001f);
    }
}

TEST(MeshTest, ProportionsFollowTheShapeAndCentreOnTheOrigin) {
    Mesh capsule = Mesh::Build(MeshShape::Capsule(0.3f, 1.6f, 12));
    // The height of 1.6 is measured from tip to tip; if the caps came on top of it, the end would
    // lie at -1.1.
    EXPECT_NEAR(capsule.boundsMin.y, -0.8f, 1e-5);
    EXPECT_NEAR(capsule.boundsMax.y, 0.8f, 1e-5);
    EXPECT_NEAR(capsule.boundsMax.x, 0.3f, 1e-5);
    Mesh box = Mesh::Build(MeshShape::Box(Vec3(2, 4, 6)));
    EXPECT_EQ(box.boundsMin, Vec3(-1, -2, -3));
    EXPECT_EQ(box.boundsMax, Vec3(1, 2, 3));
    Mesh cone = Mesh::Build(MeshShape::Cone(1, 2, 6));
    EXPECT_NEAR(cone.boundsMax.y, 1, 1e-5);
    EXPECT_NEAR(cone.boundsMin.y, -1, 1e-5);
}

TEST(MeshTest, PlaneIsAFlatGridFacingUp) {
    Mesh m = Mesh::Build(MeshShape::Plane(10, 20, 4));
    // Four cells a side share their corners: 5 x 5 points, and 4 x 4 x 2 = 32 triangles.
    EXPECT_EQ(m.vertices.size(), 25u);
    EXPECT_EQ(m.triangleCount(), 32);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_EQ(v.position.y, 0);
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    }
    ExpectNormalsMatchWinding(m);
    EXPECT_EQ(m.boundsMin, Vec3(-5, 0, -10));
    EXPECT_EQ(m.boundsMax, Vec3(5, 0, 10));
}

TEST(MeshTest, SharedMeshesAreBuiltOncePerShape) {
    const Mesh* a = Mesh::Shared(MeshShape::Sphere(0.5f, 8));
    // Addresses are compared, not geometry, so a second equal mesh would fail. The lookups below
    // change the segment count, the radius and the kind in turn.
    EXPECT_EQ(a, Mesh::Shared(MeshShape::Sphere(0.5f, 8)));
    EXPECT_NE(a, Mesh::Shared(MeshShape::Sphere(0.5f, 9)));
    EXPECT_NE(a, Mesh::Shared(MeshShape::Sphere(0.6f, 8)));
    EXPECT_NE(a, Mesh::Shared(MeshShape::Cylinder(0.5f, 1, 8)));
}

TEST(MeshTest, CoarserLevelsStayClosedWithFewerTriangles) {
    const MeshShape shapes[] = {MeshShape::Sphere(0.5f, 12), MeshShape::Capsule(0.3f, 1.5f, 10),
                                MeshShape::Cylinder(0.5f, 1, 16), MeshShape::Cone(0.5f, 1, 12),
                                MeshShape::Torus(0.5f, 0.15f, 16, 8)};
    for (const MeshShape& s : shapes) {
        const Mesh* full = Mesh::Shared(s);
        const Mesh* l1 = full->Lod(1);
        const Mesh* l2 = full->Lod(2);
        SCOPED_TRACE(static_cast<int>(s.kind));
        EXPECT_LT(l1->triangleCount(), full->triangleCount());
        // Not strict, because a shape that cannot get coarser returns the mesh it already has, as
        // the six-sided cylinder below does.
        EXPECT_LE(l2->triangleCount(), l1->triangleCount());
        for (const Mesh* m : {l1, l2}) {
            ExpectClosedAndConsistent(*m);
            ExpectNormalsMatchWinding(*m);
            EXPECT_GT(SignedVolume(*m), 0);
            // Same size: the coarse mesh stands in for the fine one.
            EXPECT_NEAR(m->boundsMax.y, full->boundsMax.y, 1e-4);
        }
        EXPECT_EQ(l2, full->Lod(2)) << "built once";
    }
    // Nothing to save on a box, nor on a shape already as coarse as it goes.
    const Mesh* box = Mesh::Shared(MeshShape::Box());
    EXPECT_EQ(box->Lod(2), box);
    const Mesh* hex = Mesh::Shared(MeshShape::Cylinder(0.5f, 1, 6));
    EXPECT_EQ(hex->Lod(1), hex);
}
