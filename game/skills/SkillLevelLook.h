#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace game {

// How strong a fired skill looks: parts that only the higher levels show, glows that brighten and
// effects that thicken level by level, so a level-5 skill reads stronger than a level-1 one at a
// glance. The manager shows its level on each object it fires.
class SkillLevelLook : public engine::Component {
public:
    struct Part {
        engine::GameObject* part = nullptr;
        int fromLevel = 1;
    };
    struct Glow {
        engine::MeshRenderer* renderer = nullptr;
        engine::Color level1, level5;  // emissive at the first and the top level
    };
    struct Effect {
        engine::ParticleEffect* effect = nullptr;
        int level1 = 0, level5 = 0;  // particle count at the first and the top level
    };

    std::vector<Part> parts;
    std::vector<Glow> glows;
    std::vector<Effect> effects;
    int shownLevel = 0;

    void ShowLevel(int level);
    // The look on the object or below it, if it has one.
    static void Show(engine::GameObject* go, int level);
};

}  // namespace game
