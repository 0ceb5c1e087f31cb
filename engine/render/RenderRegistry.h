#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class BlobShadow;
class Camera;
class Light;
class LineBolt;
class MeshRenderer;
class ParticleEffect;
class PostEffect;
class WorldText;

// Everything drawable that is active and enabled, kept up to date by the components' OnEnable
// and OnDisable, so a frame never searches the scenes. Exists headless too.
class RenderRegistry : public EngineSystem {
public:
    explicit RenderRegistry(Engine&) {}
    static RenderRegistry& Get(Engine& e) { return e.System<RenderRegistry>(); }

    // Order is not kept: removal moves the last item into the hole.
    template <class T>
    struct List {
        std::vector<T*> items;
        void Add(T* c) {
            if (c->registrySlot_ >= 0) return;
            c->registrySlot_ = static_cast<int>(items.size());
            items.push_back(c);
        }
        void Remove(T* c) {
            int slot = c->registrySlot_;
            if (slot < 0) return;
            T* last = items.back();
            items[static_cast<size_t>(slot)] = last;
            last->registrySlot_ = slot;
            items.pop_back();
            c->registrySlot_ = -1;
        }
    };

    List<MeshRenderer> meshRenderers;
    List<Camera> cameras;
    List<Light> lights;
    List<BlobShadow> blobShadows;
    List<ParticleEffect> particleEffects;
    List<LineBolt> lineBolts;
    List<WorldText> worldTexts;
    List<PostEffect> postEffects;
};

}  // namespace engine
