/*
 * Stores the scale and line thickness once in Awake, sizes each bolt from them in Stretch, and
 * switches the object off when the line goes inactive.
 */
#include "game/skills/LightningBolt.h"

#include "engine/core/GameObject.h"

namespace game {

void LightningBolt::Awake() {
    if (!line) line = GetComponent<engine::LineBolt>();
    scaleBase = transform()->localScale();
    if (line) thicknessBase = line->thickness;
}

void LightningBolt::Update() {
    // Its faded line is free for the next link.
    if (line && !line->isActive()) gameObject->SetActive(false);
}

void LightningBolt::Stretch(const engine::Vec3& from, const engine::Vec3& to, float rangeBonus,
                            float weight) {
    transform()->SetLocalScale(scaleBase * (1 + rangeBonus));
    if (!line) return;
    // A bonus of 0.5 with a weight of 2 gives three times the base thickness.
    line->thickness = thicknessBase * (1 + rangeBonus) * weight;
    line->Fire(from, to);
}

}  // namespace game
