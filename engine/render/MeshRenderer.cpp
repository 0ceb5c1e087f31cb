/*
 * Fetches the shared mesh for the renderer's shape, remembering both together, and lists the
 * renderer in the render registry while enabled.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

const Mesh* MeshRenderer::sharedMesh() {
    if (!meshCache_ || !(meshCacheShape_ == mesh)) {
        meshCache_ = Mesh::Shared(mesh);
        meshCacheShape_ = mesh;
    }
    return meshCache_;
}

void MeshRenderer::OnEnable() { RenderRegistry::Get(engine()).meshRenderers.Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Get(engine()).meshRenderers.Remove(this); }

}  // namespace engine
