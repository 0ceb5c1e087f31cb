#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class GroundWarning;

// The map's final boss. Every 13 s, with the character in reach, it throws a fan of twenty
// shurikens; on a loop of its own it hangs a ring of ten shurikens around itself, each with a
// warning line along its way, and sends them out in every direction. Each ring pushes the next
// fan back by 3 s.
class NinjaMaster : public EnemyBase {
public:
    static constexpr float kFanRate = 13;
    static constexpr float kRingPush = 3;
    static constexpr float kFanWarning = 2.5f;
    static constexpr float kFanThrowDelay = 1;
    static constexpr int kFanCount = 20;
    static constexpr float kFanInterval = 0.05f;
    static constexpr float kFanDistance = 100;
    static constexpr float kFanSeconds = 10;
    static constexpr float kFanRelease = 0.5f;
    static constexpr int kFanSpread = 20;  // degrees either side of the heading
    static constexpr float kShurikenScale = 10;
    static constexpr float kShurikenDamage = 10;
    static constexpr float kRingFirst = 5;
    static constexpr int kRingCount = 10;
    static constexpr float kRingStep = 36;  // degrees between two shurikens of a ring
    static constexpr float kRingHang = 1.5f;
    static constexpr float kRingDistance = 100;
    static constexpr float kRingSeconds = 13;
    static constexpr float kRingPause = 5;
    static constexpr const char* kRingPoolKey = "ShurikenEnemy";
    static constexpr const char* kThrowTrigger = "Attaking";

    const engine::Template* skillOb = nullptr;      // the thrown shuriken of a fan
    GroundWarning* fxLine = nullptr;                // the fan's middle line
    std::vector<GroundWarning*> fxLineEdges;        // the fan's outer lines, shown with it
    const engine::Template* fxLineThang = nullptr;  // the warning line along a ring shuriken's way
    float attackRate = kFanRate;
    bool IsSkilling = false;
    engine::SequenceHandle corRing;
    bool opensBossBar = true;  // the map's final boss shows its health in the HUD's boss bar

    void Start() override;
    void OnEnable() override;
    void BatchedPhysicsStep() override;
    void UpdateHealthUI(float currentHealth, float maxHealth) override;

    engine::Sequence IEPhiTieuLienTuc();
    engine::Sequence IEPhiTieuQuanhNguoi();

private:
    void ThrowOne();
};

}  // namespace game
