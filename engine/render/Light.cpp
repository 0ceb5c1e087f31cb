/*
 * Keeps enabled lights in the engine's render registry and offers the first one listed as the main
 * light.
 */
#include "engine/render/Light.h"

namespace engine {

Light* Light::main(Engine& engine) {
    auto& lights = RenderRegistry::Get(engine).lights.items;
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { RenderRegistry::Get(engine()).lights.Add(this); }
void Light::OnDisable() { RenderRegistry::Get(engine()).lights.Remove(this); }

}  // namespace engine
