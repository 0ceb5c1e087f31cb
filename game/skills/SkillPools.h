#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/MonoSingleton.h"

namespace game {

// The skills' hit objects (and the enemies' thrown weapons), made before the first frame and
// reused: an object is free again once it is switched off. A pool grows by one copy whenever a
// request finds every instance in use, and never shrinks.
class SkillPools : public MonoSingleton<SkillPools> {
public:
    struct Pool {
        std::string tag;
        const engine::Template* objectTemplate = nullptr;  // must outlive the run
        int32_t size = 1;                                  // at least 1: growth copies the first
    };

    std::vector<Pool> Pools;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> poolDictionary;

    void Start() override { FillPools(); }

    // Makes each pool's instances under this object, switched off. Runs once; a request made
    // before the first frame fills the pools first.
    void FillPools();

    // The first free instance, back under this object with its tweens killed, switched on; a new
    // copy when none is free; null (and an error line) for a key no pool has.
    engine::GameObject* SpawnFromPool(const std::string& tag);
    // The same search; the instance is placed at `position`, switched on, and its particle effect
    // returned. A copy made here has no parent.
    engine::ParticleEffect* SpawnFxFromPool(const std::string& tag, const engine::Vec3& position);

    // Instances of the key currently switched on (for tests and the frame's costs).
    int ActiveCount(const std::string& tag) const;

private:
    // The free instance, or a fresh copy parented to `parent`; null for an unknown key.
    engine::GameObject* Take(const std::string& tag, engine::Transform* parent, bool& fresh);
    bool filled_ = false;
};

}  // namespace game
