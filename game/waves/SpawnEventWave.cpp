/*
 * Creates hazards from templates and repeats them on coroutine timers. The attacks of fixed length
 * start a coroutine that simply runs out, so several can overlap, while the boss waves loop
 * without end and go through Replace, which keeps one per handle. Both routes end in Create, which
 * builds a hazard and lets it act once its values are set. StopAllIE ends the coroutines and
 * empties the handles together.
 */
#include "game/waves/SpawnEventWave.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/ChickenBoom.h"

namespace game {

engine::GameObject* SpawnEventWave::Create(const engine::Template* obSkill,
                                           const std::function<void(engine::GameObject*)>& setup) {
    if (!obSkill) {
        engine::Log::Error("SpawnEventWave: an event wave has no hazard template");
        return nullptr;
    }
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* go = nullptr;
    {
        // The hazard starts on its switch-on; the scope holds that back until it is set up.
        engine::Engine::ConstructionScope scope(engine());
        go = engine().Instantiate(*obSkill, pool ? pool->poolParent : nullptr);
        if (!go) return nullptr;
        if (setup) setup(go);
        go->SetActive(true);
    }
    return go;
}

void SpawnEventWave::Replace(engine::SequenceHandle& handle, engine::Sequence wave) {
    // Without this stop the endless loop already in the handle would run on beside the new one and
    // could no longer be stopped through it.
    if (handle) StopCoroutine(handle);
    handle = StartCoroutine(std::move(wave));
}

void SpawnEventWave::ChickenBoom(bool isHasChicken) {
    Create(ChickenBoomOb, [isHasChicken](engine::GameObject* go) {
        // The search includes inactive children, because setup runs before the hazard is switched
        // on.
        if (auto* bomb = go->GetComponentInChildren<game::ChickenBoom>(true))
            bomb->IsHasChicken(isHasChicken);
    });
}

void SpawnEventWave::ChickenBoomBoss(bool IsHasChicken) {
    Replace(chickenWave, IEChickenBoomBoss(IsHasChicken));
}
void SpawnEventWave::SpawnChickenBoom() {
    StartCoroutine(IESpawnChickenBoom(10));
}
void SpawnEventWave::SpawnChickenBoom2() {
    StartCoroutine(IESpawnChickenBoom2(10));
}
void SpawnEventWave::SlashEvent() {
    StartCoroutine(IESlash(SlashEzOb, 15, 1));
}
void SpawnEventWave::SlashEvent2() {
    StartCoroutine(IESlash2(SlashOb2, 20, 0.8f));
}
void SpawnEventWave::ShurikenEvent() {
    StartCoroutine(IESlash(Shuriken, 20, 0.5f));
}
// Both boss slash waves use the simple slash; each only replaces its own earlier wave.
void SpawnEventWave::SlashBossEz() {
    Replace(slashWave, IESlashBoss(SlashEzOb, 15, 1));
}
void SpawnEventWave::SlashBoss2() {
    Replace(slashWave2, IESlashBoss(SlashEzOb, 15, 1));
}
void SpawnEventWave::MuaBoomOneTime() {
    Create(MuaBoomOb);
}
void SpawnEventWave::MuaBom() {
    Replace(bombRainWave, IEMuaBom());
}

void SpawnEventWave::StopAllIE() {
    StopAllCoroutines();
    // The coroutines are already stopped; cleared handles keep Replace from stopping them again.
    chickenWave = {};
    slashWave = {};
    slashWave2 = {};
    bombRainWave = {};
}

// Five bombs in all: with a delay of 10 they come at 0, 10, 20, 30 and 40 s.
engine::Sequence SpawnEventWave::IESpawnChickenBoom(float timeDelay) {
    ChickenBoom(true);
    for (int i = 0; i < 4; ++i) {
        co_await engine::WaitForSeconds(timeDelay);
        ChickenBoom(true);
    }
}

engine::Sequence SpawnEventWave::IESpawnChickenBoom2(float timeDelay) {
    ChickenBoom(true);
    ChickenBoom(true);
    for (int i = 0; i < 4; ++i) {
        co_await engine::WaitForSeconds(timeDelay);
        ChickenBoom(true);
    }
}

// The chickenless loop also waits after its third bomb, so bursts begin 3 x 0.5 + 10 = 11.5 s
// apart, against 10 s for single chicken bombs.
engine::Sequence SpawnEventWave::IEChickenBoomBoss(bool IsHasChicken) {
    co_await engine::WaitForSeconds(kBossWaveFirstWait);
    for (;;) {
        if (IsHasChicken) {
            ChickenBoom(true);
        } else {
            // A burst of three: one every half second.
            for (int i = 0; i < 3; ++i) {
                ChickenBoom(false);
                co_await engine::WaitForSeconds(kBossBurstGap);
            }
        }
        co_await engine::WaitForSeconds(kBossWaveFirstWait);
    }
}

engine::Sequence SpawnEventWave::IESlash(const engine::Template* obSkill, int length, float delay) {
    for (int i = 0; i < length; ++i) {
        Create(obSkill);
        co_await engine::WaitForSeconds(delay);
    }
}

// Two hazards per step: 20 steps of 0.8 s give 40 hazards over about 16 s.
engine::Sequence SpawnEventWave::IESlash2(const engine::Template* obSkill, int length, float delay) {
    for (int i = 0; i < length; ++i) {
        Create(obSkill);
        Create(obSkill);
        co_await engine::WaitForSeconds(delay);
    }
}

// The wait comes first, so a boss's slashes start 15 s after the wave is called for; with 15
// slashes 1 s apart a full round takes 30 s.
engine::Sequence SpawnEventWave::IESlashBoss(const engine::Template* obSkill, int length, float delay) {
    for (;;) {
        co_await engine::WaitForSeconds(kBossSlashWait);
        for (int i = 0; i < length; ++i) {
            Create(obSkill);
            co_await engine::WaitForSeconds(delay);
        }
    }
}

engine::Sequence SpawnEventWave::IEMuaBom() {
    for (;;) {
        MuaBoomOneTime();
        co_await engine::WaitForSeconds(kBombRainEvery);
    }
}

}  // namespace game
