#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class MeshRenderer;

// Sorts the frame's mesh renderers into one batch per mesh and material, with the instances of
// each batch side by side, ready to upload as one buffer. No GL here, so it runs in tests.
class InstanceBatcher {
public:
    struct Instance {
        Mat4 model;
        Vec4 color;
    };
    struct Batch {
        const Mesh* mesh = nullptr;
        Material material;
        int first = 0;  // into instances()
        int count = 0;
        bool transparent = false;
        bool mirrored = false;  // negative scale: the winding turns, so its faces cull the other way
    };

    // Where the camera is and how big things look, for picking coarser meshes for parts only a
    // few pixels across.
    struct LodView {
        Vec3 eye{0, 0, 0};
        float pixelsPerUnit = 0;  // screen pixels per world unit at distance 1
        float level1Pixels = 14;  // projected radius below which level 1 is used
        float level2Pixels = 6;   // and level 2
    };

    // Solid batches come first, then see-through ones. Without a frustum nothing is culled;
    // without a view every part keeps its own mesh.
    void Build(const std::vector<MeshRenderer*>& renderers, const Frustum* frustum = nullptr,
               const LodView* lod = nullptr);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Instance>& instances() const { return instances_; }
    int culledCount() const { return culled_; }
    // Distinct mesh-and-material pairs seen since the table was last rebuilt.
    int keyCount() const { return static_cast<int>(keys_.size()); }

private:
    struct Key {
        const Mesh* mesh;
        Material material;
        bool mirrored;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct KeyEq {
        bool operator()(const Key& a, const Key& b) const {
            return a.mesh == b.mesh && a.material == b.material && a.mirrored == b.mirrored;
        }
    };
    int Intern(const Key& k);

    std::vector<Key> keys_;
    std::unordered_map<Key, int, KeyHash, KeyEq> keyIndex_;
    uint32_t generation_ = 1;  // renderers' cached keys from another generation are stale

    std::vector<int> visibleKey_;       // per visible renderer
    std::vector<MeshRenderer*> visible_;
    std::vector<int> keyCounts_;
    std::vector<int> keyStart_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
    int culled_ = 0;
};

}  // namespace engine
