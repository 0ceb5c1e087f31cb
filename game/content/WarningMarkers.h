#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/enemies/GroundWarning.h"

namespace game::content {

// Warning shapes on the ground for attacks, red unless told otherwise. Each is a child object of
// `parent` (placed at `localPos`, in the parent's frame) carrying a GroundWarning; its parts stay
// hidden until played.

// A strip `length` long and `width` wide running from `localPos` along the parent's +Z (a dash,
// a sweep, a line of spears), filling from its start.
GroundWarning* AddLineWarning(engine::Transform* parent, float length, float width, float duration,
                              const engine::Vec3& localPos = engine::Vec3(0),
                              const engine::Color& color = engine::Color(1, 0.15f, 0.1f, 0.45f));

// A disc of `radius` centred on `localPos` (a slam, a landing, a blast), filling outward.
GroundWarning* AddDiscWarning(engine::Transform* parent, float radius, float duration,
                              const engine::Vec3& localPos = engine::Vec3(0),
                              const engine::Color& color = engine::Color(1, 0.15f, 0.1f, 0.45f));

}  // namespace game::content
