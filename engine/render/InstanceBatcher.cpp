/*
 * Groups the mesh renderers to draw into batches of equal mesh, material and mirroring, and writes
 * their matrices and colours into one array where each batch is a contiguous run. Build culls,
 * picks a detail level and finds each survivor's key id, then sorts by counting. Key ids last from
 * one Build to the next and are cached on the renderers; generation_ marks when those cached ids
 * have gone stale.
 */
#include "engine/render/InstanceBatcher.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Colour changes such as hit flashes can invent new materials every frame; past this many the
// table starts again so it cannot grow without end.
constexpr size_t kMaxKeys = 4096;

void HashFloat(size_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h ^= std::hash<uint32_t>()(bits) + 0x9e3779b9 + (h << 6) + (h >> 2);
}

}  // namespace

size_t InstanceBatcher::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    const Material& m = k.material;
    for (float f : {m.color.r, m.color.g, m.color.b, m.color.a, m.emissive.r, m.emissive.g, m.emissive.b})
        HashFloat(h, f);
    h ^= (m.flatShading ? 0x51ed27u : 0) ^ (k.mirrored ? 0x2c1b3c6du : 0);
    return h;
}

// The id is the key's index in keys_, so both containers must grow and be cleared together.
int InstanceBatcher::Intern(const Key& k) {
    auto it = keyIndex_.find(k);
    if (it != keyIndex_.end()) return it->second;
    int id = static_cast<int>(keys_.size());
    keys_.push_back(k);
    keyIndex_.emplace(k, id);
    return id;
}

void InstanceBatcher::Build(const std::vector<MeshRenderer*>& renderers, const Frustum* frustum, const LodView* lod) {
    // Only done before ids are handed out, since visibleKey_ relies on them for the rest of Build.
    if (keys_.size() > kMaxKeys) {
        keys_.clear();
        keyIndex_.clear();
        ++generation_;
    }
    visible_.clear();
    visibleKey_.clear();
    culled_ = 0;

    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->sharedMesh();
        if (mesh->indices.empty()) continue;
        const Mat4& m = r->transform()->localToWorldMatrix();
        int level = 0;
        if (frustum || lod) {
            const Vec3 centre(m[3]);
            // The longest column is the largest axis scale: a radius of 0.5 scaled by (1, 3, 2)
            // gives 1.5.
            const float radius = mesh->boundingRadius *
                                 std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
            if (frustum && !frustum->SphereVisible(centre, radius)) {
                ++culled_;
                continue;
            }
            if (lod && lod->pixelsPerUnit > 0) {
                // Approximate radius on screen: 1 unit at 800 pixels per unit and a distance of 20
                // is 40 pixels. The floor of 0.01 avoids dividing by zero at the eye.
                const float px = radius * lod->pixelsPerUnit / std::max(0.01f, glm::length(centre - lod->eye));
                level = px < lod->level2Pixels ? 2 : (px < lod->level1Pixels ? 1 : 0);
                mesh = mesh->Lod(level);
            }
        }
        if (r->batchGeneration_ != generation_) {
            r->batchKey_[0] = r->batchKey_[1] = r->batchKey_[2] = -1;
            r->batchGeneration_ = generation_;
        }
        // Mirroring flips the winding, so such instances cannot share a batch: scale (-1, 1, 1)
        // counts, (-1, -1, 1) does not.
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        int& cached = r->batchKey_[level];
        // The material can change between calls, so the cached id is checked before it saves a
        // hash lookup.
        if (cached < 0 || keys_[static_cast<size_t>(cached)].mesh != mesh ||
            keys_[static_cast<size_t>(cached)].mirrored != mirrored ||
            !(keys_[static_cast<size_t>(cached)].material == r->material))
            cached = Intern({mesh, r->material, mirrored});
        const int key = cached;
        visible_.push_back(r);
        visibleKey_.push_back(key);
    }

    // Counting sort by key: instances of one batch end up next to each other.
    const size_t nKeys = keys_.size();
    keyCounts_.assign(nKeys, 0);
    for (int k : visibleKey_) ++keyCounts_[static_cast<size_t>(k)];

    batches_.clear();
    keyStart_.assign(nKeys, -1);
    int offset = 0;
    // Opaque batches come first. Counts of 3 opaque, 2 transparent and 4 opaque give starts of 0,
    // 7 and 3.
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantTransparent = pass == 1;
        for (size_t k = 0; k < nKeys; ++k) {
            if (keyCounts_[k] == 0) continue;
            const bool transparent = keys_[k].material.color.a < 0.999f;
            if (transparent != wantTransparent) continue;
            Batch b;
            b.mesh = keys_[k].mesh;
            b.material = keys_[k].material;
            b.first = offset;
            b.count = 0;
            b.transparent = transparent;
            b.mirrored = keys_[k].mirrored;
            keyStart_[k] = static_cast<int>(batches_.size());
            batches_.push_back(b);
            offset += keyCounts_[k];
        }
    }

    instances_.resize(visible_.size());
    for (size_t i = 0; i < visible_.size(); ++i) {
        Batch& b = batches_[static_cast<size_t>(keyStart_[static_cast<size_t>(visibleKey_[i])])];
        // count doubles as the write cursor and ends at the batch's size.
        Instance& inst = instances_[static_cast<size_t>(b.first + b.count++)];
        inst.model = visible_[i]->transform()->localToWorldMatrix();
        inst.color = visible_[i]->material.color.vec();
    }
}

}  // namespace engine

