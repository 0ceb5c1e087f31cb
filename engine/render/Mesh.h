#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class MeshKind : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Torus };

// Which procedural mesh to draw and its proportions. Build one with the named factories; every
// mesh is centred on its object's origin, with Y as its axis (the plane lies in X-Z, facing +Y;
// the torus lies in X-Z around Y). Low segment counts give the faceted low-poly look.
struct MeshShape {
    MeshKind kind = MeshKind::Box;
    Vec3 size{1, 1, 1};  // meaning per kind, see the factories
    int segments = 0;    // around the axis
    int rings = 0;       // bands from pole to pole (sphere), per cap (capsule), around the
                         // torus's tube; 0 picks one to match the segments

    static MeshShape Box(Vec3 size = Vec3(1, 1, 1));
    static MeshShape Sphere(float radius = 0.5f, int segments = 10);
    // `height` is the whole length, caps included (at least 2 * radius).
    static MeshShape Capsule(float radius = 0.5f, float height = 2, int segments = 10);
    static MeshShape Cylinder(float radius = 0.5f, float height = 1, int segments = 10);
    // Base circle at -height/2, tip at +height/2; four segments make a pyramid.
    static MeshShape Cone(float radius = 0.5f, float height = 1, int segments = 10);
    // `cells` squares along each side.
    static MeshShape Plane(float width = 10, float depth = 10, int cells = 1);
    static MeshShape Torus(float radius = 0.5f, float tube = 0.15f, int segments = 16, int sides = 8);

    bool operator==(const MeshShape&) const = default;
};

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // smooth normal; flat shading derives face normals from the triangles
};

// Triangles wound counter-clockwise seen from outside (the cross product of the first two edges
// points out of the surface).
class Mesh {
public:
    MeshShape shape;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};
    float boundingRadius = 0;  // of a sphere around the origin that holds the mesh

    static Mesh Build(const MeshShape& shape);
    // One mesh per shape for the whole process, built on first use; the pointer stays valid.
    static const Mesh* Shared(const MeshShape& shape);

    // Coarser versions for things a few pixels across, where facets cannot be told apart:
    // level 1 about half the segments, level 2 the fewest that still read as the same shape.
    // Boxes and planes, and shapes already that coarse, return themselves.
    static MeshShape LodShape(const MeshShape& shape, int level);
    const Mesh* Lod(int level) const;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
    mutable const Mesh* lod_[2] = {nullptr, nullptr};
};

}  // namespace engine
