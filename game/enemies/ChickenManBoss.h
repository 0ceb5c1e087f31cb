#pragma once
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class GroundWarning;

// The final boss of the fields. From its arrival it lets loose five little chickens every few
// seconds, and whenever the character is in reach it fires a volley of five chickens, each one
// aimed and announced by a line on the ground. Its health fills the HUD's boss bar.
class ChickenManBoss : public EnemyBase {
public:
    static constexpr int kMinionsPerWave = 5;
    static constexpr float kMinionDamage = 3;
    static constexpr float kMinionSeconds = 5;
    static constexpr float kVolleyCooldown = 15;
    static constexpr int kShotsPerVolley = 5;
    static constexpr float kVolleyLead = 1;  // before the first aim
    static constexpr float kAimSeconds = 1;  // facing locked, line shown
    static constexpr float kAfterShot = 1;   // facing follows again before the next aim
    static constexpr float kShotReach = 10;
    static constexpr float kShotSeconds = 2;

    const engine::Template* miniChicken = nullptr;
    const engine::Template* Bullet = nullptr;
    GroundWarning* fxline = nullptr;  // along the shot's path
    engine::Transform* shootPos = nullptr;
    engine::Transform* spawnPos = nullptr;
    float attackRate = 0;
    bool IsShoot = false;

    void Start() override;
    void OnEnable() override;
    void BatchedPhysicsStep() override;
    void UpdateHealthUI(float currentHealth, float maxHealth) override;

    // Also reachable from clip events: a volley.
    void Attack();
    engine::Sequence IEShoot();
    // `waitFirst` when it restarts after the boss was switched off and on again.
    engine::Sequence IESpawnChicken(bool waitFirst = false);
    void SpawnChicken();

private:
    bool started_ = false;
    engine::SequenceHandle minions_;
};

}  // namespace game
