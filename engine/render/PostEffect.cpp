/*
 * Enabled effects register themselves in the engine's render registry; main returns that list's
 * front item, or null when it is empty.
 */
#include "engine/render/PostEffect.h"

namespace engine {

PostEffect* PostEffect::main(Engine& engine) {
    auto& effects = RenderRegistry::Get(engine).postEffects.items;
    return effects.empty() ? nullptr : effects.front();
}

void PostEffect::OnEnable() { RenderRegistry::Get(engine()).postEffects.Add(this); }
void PostEffect::OnDisable() { RenderRegistry::Get(engine()).postEffects.Remove(this); }

}  // namespace engine
