/*
 * Adds a text to the render registry when enabled, removes it when disabled.
 */
#include "engine/render/WorldText.h"

namespace engine {

void WorldText::OnEnable() { RenderRegistry::Get(engine()).worldTexts.Add(this); }
void WorldText::OnDisable() { RenderRegistry::Get(engine()).worldTexts.Remove(this); }

}  // namespace engine
