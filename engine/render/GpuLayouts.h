#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// What the renderer's vertex buffers hold, per pass.
struct BlobInstance {
    Vec4 blob;  // centre on the ground, radius
    float opacity;
};

struct ParticleInstance {
    Vec4 center;  // position, diameter
    Vec4 color;
    Vec4 stretch;  // velocity, seconds of travel the streak covers (0: round)
};

struct WorldVertex {
    Vec3 position;
    Vec2 uv;
    uint32_t color;
};

struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    uint32_t color;
};

// The vertex layout of each pass, set on the bound vertex array over the given buffers. Vertex
// arrays belong to one GL context, so a context that takes over the drawing (or warms pipelines
// up for it) builds its own from these; a software rasteriser builds a pipeline's code for its
// layout, so everything that draws a pass must describe it the same way.
class GpuLayouts {
public:
    static void Blob(unsigned buffer);
    static void Particle(unsigned buffer);
    static void World(unsigned buffer);
    static void Quad2D(unsigned buffer);
    // Positions and normals from `vertices`, 16-bit indices; attributes 2 to 6 are per instance.
    static void Mesh(unsigned vertices, unsigned indices);
    // The instance attributes (model matrix, colour) from the bound array buffer.
    static void MeshInstances(size_t offsetBytes);
    // The state the scene's opaque meshes draw in: depth-tested, back faces culled.
    static void SceneState();
    // The state blob shadows and particles draw in: blended over the scene, both faces, depth
    // tested but not written; `pulledForward` offsets the depth toward the camera (shadows lie on
    // the ground they darken).
    static void OverlayState(bool pulledForward);
    // The picture effect's target: a colour texture and a depth buffer of the given size on
    // `framebuffer` (each made when it is 0). Leaves `framebuffer` bound.
    static void EffectTarget(unsigned& framebuffer, unsigned& color, unsigned& depth, int width, int height);
};

}  // namespace engine
