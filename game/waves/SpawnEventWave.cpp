#include "game/waves/SpawnEventWave.h"

#include <sstream>

#include "engine/core/Log.h"

namespace game {

namespace {

// 0.8 prints as "0.8" and 10 as "10".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string TemplateName(const engine::Template* t) { return t ? t->name : "no template"; }

}  // namespace

void SpawnEventWave::LaterWave(const std::string& wave) {
    engine::Log::Info("SpawnEventWave: " + wave + " starts no hazards; the event waves arrive in a later version");
}

void SpawnEventWave::ChickenBoom(bool isHasChicken) {
    LaterWave(std::string("ChickenBoom(") + (isHasChicken ? "true" : "false") + ")");
}

void SpawnEventWave::ChickenBoomBoss(bool IsHasChicken) {
    LaterWave(std::string("ChickenBoomBoss(") + (IsHasChicken ? "true" : "false") + ")");
}

void SpawnEventWave::SpawnChickenBoom() { StartCoroutine(IESpawnChickenBoom(10)); }
void SpawnEventWave::SpawnChickenBoom2() { StartCoroutine(IESpawnChickenBoom2(10)); }
void SpawnEventWave::SlashEvent() { StartCoroutine(IESlash(SlashEzOb, 15, 1)); }
void SpawnEventWave::SlashEvent2() { StartCoroutine(IESlash2(SlashOb2, 20, 0.8f)); }
void SpawnEventWave::ShurikenEvent() { StartCoroutine(IESlash(Shuriken, 20, 0.5f)); }
void SpawnEventWave::SlashBossEz() { LaterWave("SlashBossEz()"); }
void SpawnEventWave::SlashBoss2() { LaterWave("SlashBoss2()"); }
void SpawnEventWave::MuaBoomOneTime() { LaterWave("MuaBoomOneTime()"); }
void SpawnEventWave::MuaBom() { LaterWave("MuaBom()"); }

void SpawnEventWave::StopAllIE() {
    StopAllCoroutines();
    chickenWave = {};
    slashWave = {};
    slashWave2 = {};
    bombRainWave = {};
}

engine::Sequence SpawnEventWave::IESpawnChickenBoom(float timeDelay) {
    LaterWave("IESpawnChickenBoom(" + Number(timeDelay) + ")");
    co_return;
}

engine::Sequence SpawnEventWave::IESpawnChickenBoom2(float timeDelay) {
    LaterWave("IESpawnChickenBoom2(" + Number(timeDelay) + ")");
    co_return;
}

engine::Sequence SpawnEventWave::IESlash(const engine::Template* obSkill, int length, float delay) {
    LaterWave("IESlash(" + TemplateName(obSkill) + ", " + std::to_string(length) + ", " + Number(delay) + ")");
    co_return;
}

engine::Sequence SpawnEventWave::IESlash2(const engine::Template* obSkill, int length, float delay) {
    LaterWave("IESlash2(" + TemplateName(obSkill) + ", " + std::to_string(length) + ", " + Number(delay) + ")");
    co_return;
}

engine::Sequence SpawnEventWave::IESlashBoss(const engine::Template* obSkill, int length, float delay) {
    LaterWave("IESlashBoss(" + TemplateName(obSkill) + ", " + std::to_string(length) + ", " + Number(delay) + ")");
    co_return;
}

}  // namespace game
