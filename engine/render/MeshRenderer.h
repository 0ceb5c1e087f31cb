#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Draws one shared procedural mesh at its object's transform. Switch it off with SetEnabled.
class MeshRenderer : public Component {
public:
    MeshShape mesh = MeshShape::Box();
    Material material;
    // A blob shadow under it, sized by its footprint (a whole character usually carries one
    // BlobShadow on its root instead).
    bool castShadow = false;

    // The shared mesh for `mesh`, looked up again only after `mesh` changed.
    const Mesh* sharedMesh();

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    friend class InstanceBatcher;
    int registrySlot_ = -1;
    const Mesh* meshCache_ = nullptr;
    MeshShape meshCacheShape_;
    // The batch this renderer went into at each level of detail, checked against its mesh and
    // material before use.
    int batchKey_[3] = {-1, -1, -1};
    uint32_t batchGeneration_ = 0;
};

}  // namespace engine
