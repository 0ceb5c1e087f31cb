#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/sequence/Sequence.h"

namespace game {

// The runner of the scripted event attacks: chicken bombs, slashes, shuriken sweeps and bomb
// rains, started by the map scripts and by arriving bosses, and all stopped when a boss dies.
// It only creates the hazards and paces them; each hazard runs by itself once it is switched on.
class SpawnEventWave : public engine::Component {
public:
    const engine::Template* ChickenBoomOb = nullptr;
    const engine::Template* SlashEzOb = nullptr;
    const engine::Template* MuaBoomOb = nullptr;
    const engine::Template* SlashOb2 = nullptr;
    const engine::Template* Shuriken = nullptr;
    // The boss waves, each replaced by a new one of its kind.
    engine::SequenceHandle chickenWave;
    engine::SequenceHandle slashWave;
    engine::SequenceHandle slashWave2;
    engine::SequenceHandle bombRainWave;

    static constexpr float kBossWaveFirstWait = 10;  // chicken bombs
    static constexpr float kBossBurstGap = 0.5f;     // between the bombs of a chickenless burst
    static constexpr float kBossSlashWait = 15;
    static constexpr float kBombRainEvery = 10;

    void ChickenBoom(bool isHasChicken);
    void ChickenBoomBoss(bool IsHasChicken);
    void SpawnChickenBoom();
    void SpawnChickenBoom2();
    void SlashEvent();
    void SlashEvent2();
    void ShurikenEvent();
    void SlashBossEz();
    void SlashBoss2();
    void MuaBoomOneTime();
    void MuaBom();
    // Stops every wave running here, whoever started it; hazards already out finish on their own.
    void StopAllIE();

    engine::Sequence IESpawnChickenBoom(float timeDelay);
    engine::Sequence IESpawnChickenBoom2(float timeDelay);
    engine::Sequence IESlash(const engine::Template* obSkill, int length, float delay);
    engine::Sequence IESlash2(const engine::Template* obSkill, int length, float delay);
    engine::Sequence IESlashBoss(const engine::Template* obSkill, int length, float delay);
    engine::Sequence IEChickenBoomBoss(bool IsHasChicken);
    engine::Sequence IEMuaBom();

    // A new hazard from the template under the pools' parent, switched on. `setup` runs before
    // anything of the hazard wakes, so it sees the values it starts with.
    engine::GameObject* Create(const engine::Template* obSkill,
                               const std::function<void(engine::GameObject*)>& setup = {});

private:
    // Stops the running wave of a handle and starts `wave` in it.
    void Replace(engine::SequenceHandle& handle, engine::Sequence wave);
};

}  // namespace game
