/*
 * Lists a shadow in the engine's RenderRegistry from enable until disable.
 */
#include "engine/render/BlobShadow.h"

namespace engine {

void BlobShadow::OnEnable() { RenderRegistry::Get(engine()).blobShadows.Add(this); }
void BlobShadow::OnDisable() { RenderRegistry::Get(engine()).blobShadows.Remove(this); }

}  // namespace engine
