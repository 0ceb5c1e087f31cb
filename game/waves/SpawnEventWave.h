#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/sequence/Sequence.h"

namespace game {

// The runner of the scripted event attacks: chicken bombs, slashes, shuriken sweeps and bomb
// rains, started by the map scripts and by arriving bosses, and all stopped when a boss dies.
// The hazards themselves are not in the game yet: every wave only writes to the log that it
// would start, and ends at once.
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

private:
    static void LaterWave(const std::string& wave);
};

}  // namespace game
