/*
 * Plays a map's waves in order and keeps the lists of enemies that the spawning limits are checked
 * against. SpawnMap walks the waves: it clears the per-kind lists, swaps the running spawners for
 * the new wave's, sets off its events and boss, and then waits. A boss wave holds for
 * kBossWaveHold; MiniBossDie cuts that hold short by restarting the timeline one wave further on.
 * Spawned monsters enter both EnemyList and the list of their kind in dictMonsterSpawn, and
 * RemoveEnemyFromList takes them out of both. The kind lists are shared pointers, so spawners and
 * formations add to the same count.
 */
#include "game/waves/WaveController.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/SpawnEventWave.h"

namespace game {

namespace {

void PlaySound(soundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// The event wave a boss starts ten seconds after it arrives, or null.
const char* BossEventWave(BossName boss) {
    switch (boss) {
        case BossName::Axe:
        case BossName::Scarecrow: return "ChickenBoomBoss";
        case BossName::Knight: return "SlashBossEz";
        case BossName::Bomber: return "MuaBom";
        case BossName::SamuraiMaster: return "SlashBoss2";
        default: return nullptr;
    }
}

engine::Vec3 Heading(float degrees) { return engine::math::Euler(0, degrees, 0) * engine::math::kForward; }

}  // namespace

// Limits a point to the square arena, height untouched: with a border of 40, x = 47 becomes 40 and
// z = -3 stays. The border must not be negative, since std::clamp needs its low bound at or below
// its high one.
engine::Vec3 WaveController::ClamPosSpawn(float x, float y, float z, float border) {
    return {std::clamp(x, -border, border), y, std::clamp(z, -border, border)};
}

void WaveController::Awake() {
    MonoSingleton<WaveController>::Awake();
    // The event-wave runner belongs to the timeline; a scene that brings none gets one here.
    if (!spawnEvent) spawnEvent = GetComponent<SpawnEventWave>();
    if (!spawnEvent) spawnEvent = gameObject->AddComponent<SpawnEventWave>();
}

void WaveController::Start() {
    TimeDelaySpawn = timeDelaySpawnDefault;

    // The starting ring lies around the world origin, where the character starts.
    if (Gem) {
        ObjectPool* pool = ObjectPool::Instance();
        engine::Transform* parent = pool ? pool->poolParent : nullptr;
        for (int i = 0; i < kStartGems; ++i) {
            const float angle = static_cast<float>(i * 20);
            engine::GameObject* gem = engine().Instantiate(*Gem, parent);
            if (!gem) continue;
            const engine::Vec3 h = Heading(angle);
            const float d = static_cast<float>(engine().random.Range(5, 9));
            engine::Vec3 at = ClamPosSpawn(h.x * d, 0, h.z * d, kArenaBorder);
            at.y += 0.5f;
            gem->transform.SetPositionAndRotation(at, engine::math::Euler(0, angle, 0));
        }
    }

    gameManager = GameController::Instance();
    GameManager* gm = GameManager::Instance();
    // Map numbers count from 1, mapNum from 0; it also picks the border. Without a GameManager the
    // run plays map 1.
    mapNum = (gm ? gm->currentMap : 1) - 1;
    // A run started further on: the earlier waves count as passed, the bar included.
    if (gm && gm->startWave > 0) {
        // SpawnMap begins at currentTime, so this must be set before StartTimeline. The bar
        // advances by regular waves only: with three regular waves and one boss wave passed, it
        // starts at 3 x timeDelaySpawnDefault.
        currentTime = std::min<int32_t>(gm->startWave, kLastWave);
        if (TimeController* tc = TimeController::Instance())
            tc->currentTime = static_cast<float>(RegularWavesBefore(currentTime)) * timeDelaySpawnDefault;
    }
    if (playTimeline) StartTimeline();
    for (engine::GameObject* border : Borders)
        if (border) border->SetActive(false);
}

int WaveController::RegularWavesBefore(int wave) {
    int regular = 0;
    for (int i = 0; i < std::min(wave, kWavesPerMap); ++i)
        if (!IsBossWave(i)) ++regular;
    return regular;
}

GameController* WaveController::Hub() {
    if (!gameManager) gameManager = GameController::Instance();
    return gameManager;
}

engine::Vec3 WaveController::CharacterPosition() const {
    GameController* gc = gameManager ? gameManager : GameController::Instance();
    return gc && gc->currentCharacter ? gc->currentCharacter->position() : engine::Vec3(0);
}

void WaveController::FaceCharacter(engine::Transform* t) const {
    const engine::Vec3 c = CharacterPosition();
    const engine::Vec3 p = t->position();
    // The target takes the enemy's own height, so it turns without tilting; a target on the same
    // spot gives no direction and is skipped.
    const engine::Vec3 look(c.x, p.y, c.z);
    if (glm::distance(look, p) > 1e-4f) t->LookAt(look);
}

void WaveController::SpawnItem(const engine::Vec3& at, const char* tag) {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFromItemsPool(at.x, at.y, at.z, tag);
}

// ---- lists ----

void WaveController::RemoveEnemyFromList(engine::Transform* enemy) {
    auto it = std::find_if(EnemyList.begin(), EnemyList.end(), [&](const EnemyRef& r) { return r.Get() == enemy; });
    if (it == EnemyList.end()) return;
    // An enemy only ever stands in its own kind's list, so finding it there needs no kind.
    for (auto& [type, list] : dictMonsterSpawn) {
        if (!list) continue;
        auto k = std::find_if(list->begin(), list->end(), [&](const EnemyRef& r) { return r.Get() == enemy; });
        if (k != list->end()) {
            // The spawner of that kind reads the same list, so this frees one place under its cap.
            list->erase(k);
            break;
        }
    }
    EnemyList.erase(it);
}

void WaveController::CheckTotalEnemy(MonsterType type) {
    auto kind = dictMonsterSpawn.find(type);
    if (kind == dictMonsterSpawn.end() || !kind->second) return;
    std::erase_if(*kind->second, [](const EnemyRef& r) { return !r || !r->gameObject->activeSelf(); });
}

// A kind with no list yet gets a loose one, not entered in dictMonsterSpawn here; PlaceEventEnemy
// hands it to AddDict with each enemy it places.
std::shared_ptr<WaveController::EnemyListType> WaveController::KindList(MonsterType kind) {
    auto it = dictMonsterSpawn.find(kind);
    if (it != dictMonsterSpawn.end() && it->second) return it->second;
    return std::make_shared<EnemyListType>();
}

// ---- timeline ----

void WaveController::StartTimeline() { coSpawnMap = StartCoroutine(SpawnMap()); }

engine::Sequence WaveController::SpawnMap() {
    for (int i = currentTime; i <= kLastWave; ++i) {
        if (GameManager::gameState == GameState::GameOver) co_await engine::NextFrame();
        currentTime = i;
        // Counts start afresh with the wave: monsters of earlier waves stay in EnemyList but no
        // longer use up a kind's cap. This has to precede SpawnMonsterInTime, whose formations
        // look up these lists at once.
        dictMonsterSpawn.clear();
        SpawnMonsterInTime(i);
        // Players count waves from 1.
        if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ShowWave(i + 1, "Wave");

        TimeController* tc = TimeController::Instance();
        if (IsBossWave(i)) {
            if (tc) tc->TimeCount = true;
            // Has to be set before the wait that ends this pass, which takes it as its length.
            TimeDelaySpawn = kBossWaveHold;
            NurClearBoom();
            SpawnBossWave();
        } else if (tc) {
            tc->ShowTimeLine(true);
        }

        if (i > 0) {
            if (GameController* gc = Hub()) {
                SpawnItem(gc->GetPosAroundPlayer(15) + engine::Vec3(0, 1, 0), "Meat");
                // Indexes 3, 6, 9 and 12 bring a magnet, which the player sees as waves 4, 7, 10
                // and 13.
                if (i % 3 == 0) SpawnItem(gc->GetPosAroundPlayer(15) + engine::Vec3(0, 1, 0), "Magnet");
            }
        }
        co_await engine::WaitForSeconds(TimeDelaySpawn);
    }
}

void WaveController::SpawnMonsterInTime(int i) {
    // Only the spawners are stopped here; line formations and boss arrivals run in coroutines of
    // their own and carry on past a change of wave.
    for (engine::SequenceHandle& h : waveSpawners)
        if (h) StopCoroutine(h);
    switch (mapNum) {
        case 2: Map3(i); break;
        case 1: Map2(i); break;
        default: Map1(i); break;
    }
}

void WaveController::Map1(int i) {
    // The check comes before the cast, since a negative index would turn into a huge unsigned one.
    // Out of range, no wave is started.
    if (i >= 0 && i <= kLastWave) RunWave(MapWaveScript(1)[static_cast<size_t>(i)]);
}

void WaveController::Map2(int i) {
    if (i >= 0 && i <= kLastWave) RunWave(MapWaveScript(2)[static_cast<size_t>(i)]);
}

void WaveController::Map3(int i) {
    if (i >= 0 && i <= kLastWave) RunWave(MapWaveScript(3)[static_cast<size_t>(i)]);
}

void WaveController::RunWave(const WaveEntry& wave) {
    if (wave.warning) PlaySound(soundType::Warning);
    // Spawners beyond the available slots are left out, as there would be no handle to stop them
    // by.
    const size_t slots = std::min(wave.spawners.size(), waveSpawners.size());
    for (size_t k = 0; k < slots; ++k)
        waveSpawners[k] = StartCoroutine(IESpawnMonster(wave.spawners[k].kind, wave.spawners[k].cap));
    for (const WaveEvent& event : wave.events) {
        switch (event.kind) {
            case WaveEvent::Kind::Circle: EventSpawnCircle(event.monster, event.distance, event.count); break;
            case WaveEvent::Kind::Line: StartCoroutine(IEEventSpawnLine(event.monster)); break;
            case WaveEvent::Kind::Attack: StartEventAttack(event.attack); break;
        }
    }
    if (wave.boss) StartCoroutine(IESpawnBoss(*wave.boss));
}

void WaveController::StartEventAttack(EventAttack attack) {
    SpawnEventWave* runner = spawnEvent;
    if (!runner) {
        engine::Log::Error("WaveController: no event-wave runner for the wave's event attack");
        return;
    }
    // One line per event wave: runs without a screen can tell which attacks came.
    engine::Log::Info(std::string("Event wave ") + EventAttackName(attack) + " starts");
    switch (attack) {
        // The coroutines are started on the runner, not on this component, so its StopAllIE can
        // end them.
        case EventAttack::ChickenBoom: runner->StartCoroutine(runner->IESpawnChickenBoom(10)); break;
        case EventAttack::ChickenBoom2: runner->StartCoroutine(runner->IESpawnChickenBoom2(10)); break;
        case EventAttack::MuaBoomOneTime: runner->MuaBoomOneTime(); break;
        case EventAttack::SlashEz: runner->StartCoroutine(runner->IESlash(runner->SlashEzOb, 15, 1)); break;
        case EventAttack::Slash2: runner->StartCoroutine(runner->IESlash2(runner->SlashOb2, 20, 0.8f)); break;
        case EventAttack::ShurikenRain: runner->StartCoroutine(runner->IESlash(runner->Shuriken, 20, 0.5f)); break;
    }
}

void WaveController::SpawnBossWave() {
    if (TimeController* tc = TimeController::Instance()) tc->ShowBossTime();
}

void WaveController::MiniBossDie() { StartCoroutine(IEMiniBossDie()); }

engine::Sequence WaveController::IEMiniBossDie() {
    // Real time, so the second passes even while game time is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(1);
    if (TimeController* tc = TimeController::Instance()) tc->TimeCount = false;
    ResetTime();
    if (GameController* gc = Hub()) {
        SpawnItem(gc->GetPosForwardAroundPlayer(0, 3) + engine::Vec3(0, 1, 0), "Meat");
        SpawnItem(gc->GetPosForwardAroundPlayer(0, 3) + engine::Vec3(0, 0.3f, 0), "Treasure");
    }
}

// Skips ahead from the current wave: called during index 4, it restarts the timeline at 5, shown
// as wave 6. The old coroutine must stop first or two timelines would run side by side.
// currentTime is raised before the start because SpawnMap begins from it; past kLastWave its loop
// ends without a wave.
void WaveController::ResetTime() {
    TimeDelaySpawn = timeDelaySpawnDefault;
    if (coSpawnMap) StopCoroutine(coSpawnMap);
    currentTime += 1;
    StartTimeline();
    OffBorder();
}

void WaveController::ShowBorder() {
    if (mapNum < 0 || mapNum >= static_cast<int32_t>(Borders.size()) || !Borders[static_cast<size_t>(mapNum)]) return;
    engine::GameObject* border = Borders[static_cast<size_t>(mapNum)];
    const engine::Vec3 c = CharacterPosition();
    border->transform.SetPosition(ClamPosSpawn(c.x, c.y - 5, c.z, kArenaBorder));
    border->SetActive(true);
    engine::Tweens::LocalMoveY(&border->transform, 0, 1);
}

void WaveController::OffBorder() {
    if (mapNum < 0 || mapNum >= static_cast<int32_t>(Borders.size()) || !Borders[static_cast<size_t>(mapNum)]) return;
    // It stays switched on, sunk below the ground.
    engine::Tweens::LocalMoveY(&Borders[static_cast<size_t>(mapNum)]->transform, -4, 3);
}

// ---- chests ----

void WaveController::LateUpdate() {
    // Counts up to a randomly drawn interval, shorter late in the run: from index 8 on 90 to 120
    // s, before that 120 to 160. The draw and the reset happen even when no controller is there,
    // so that chest is skipped instead of being retried each frame.
    timespawnTreasue += engine().time.deltaTime;
    if (timespawnTreasue <= timeEarnTreasue) return;
    engine::Random& random = engine().random;
    timeEarnTreasue = static_cast<float>(currentTime > 7 ? random.Range(90, 120) : random.Range(120, 160));
    timespawnTreasue = 0;
    if (GameController* gc = Hub()) SpawnItem(gc->GetPosAroundPlayer(15) + engine::Vec3(0, 0.3f, 0), "Treasure");
}

// ---- spawning ----

engine::Sequence WaveController::IESpawnMonster(MonsterType monsterType, int totalMonster) {
    if (GameManager::gameState == GameState::GameOver) co_await engine::NextFrame();
    // A negative cap becomes 0; cast directly it would wrap to a huge one.
    const size_t cap = static_cast<size_t>(std::max(totalMonster, 0));
    auto obs = std::make_shared<EnemyListType>();
    for (;;) {
        auto entry = dictMonsterSpawn.find(monsterType);
        const bool counted = entry != dictMonsterSpawn.end() && entry->second;
        // A kind without a list passes both limits, so its first monster comes whatever the cap.
        // After that the list must be below the cap and EnemyList at most kSpawnerEnemyLimit: with
        // a cap of 5, a list of 4 lets one more in.
        const bool allowed = !counted || (entry->second->size() < cap && EnemyList.size() <= kSpawnerEnemyLimit);
        GameController* gc = Hub();
        ObjectPool* pool = ObjectPool::Instance();
        if (allowed && gc && pool) {
            // When the kind lists are cleared in mid-wave, obs still points at the last one used,
            // and the next monster is added to that list with its old entries.
            if (counted) obs = entry->second;
            if (engine::GameObject* enemy = pool->SpawnEnemyFromPool(MonsterTypeName(monsterType))) {
                obs->emplace_back(&enemy->transform);
                const bool moving = gc->characterBase && gc->characterBase->GetSpeed() > 0;
                enemy->transform.SetPosition(moving ? gc->GetPosForwardAroundPlayer(15, 20) : gc->GetPosSpawnEnemyAroundPlayer2(23));
                enemy->SetActive(true);
                FaceCharacter(&enemy->transform);
                AddDict(monsterType, obs);
                AddEnemyToList(&enemy->transform);
            }
        }
        auto now = dictMonsterSpawn.find(monsterType);
        const bool full = now != dictMonsterSpawn.end() && now->second && now->second->size() >= cap;
        co_await engine::WaitForSeconds(full ? kSpawnerDelay : kSpawnerFillDelay);
    }
}

// Places one formation monster. Health depends on the wave: index 4 passes 1 to UpdateMaxHealth,
// index 10 passes 7, and up to index 3 it is left alone. obs is the list shared with the kind's
// spawner when there is one, so formation monsters count against the spawner's cap, though no cap
// holds the formation back.
void WaveController::PlaceEventEnemy(MonsterType kind, const engine::Vec3& at, std::shared_ptr<EnemyListType>& obs) {
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* go = pool ? pool->SpawnEnemyFromPool(MonsterTypeName(kind)) : nullptr;
    if (!go) return;
    // Formations grow tougher with the waves; the spawners' streams do not.
    if (currentTime > 3)
        if (EnemyBase* enemy = go->GetComponent<EnemyBase>()) enemy->UpdateMaxHealth(currentTime - 3);
    obs->emplace_back(&go->transform);
    go->transform.SetPosition(at);
    go->SetActive(true);
    FaceCharacter(&go->transform);
    AddDict(kind, obs);
    AddEnemyToList(&go->transform);
}

void WaveController::EventSpawnCircle(MonsterType monsterType, int distance, int length) {
    if (length <= 0) return;
    std::shared_ptr<EnemyListType> obs = KindList(monsterType);
    const engine::Vec3 c = CharacterPosition();
    // Whole degrees: 7 monsters stand 51 apart, the last at 306, leaving a gap of 54 to the first.
    // Near the arena's edge the clamp below flattens the circle.
    const int step = 360 / length;
    for (int i = 0; i < length; ++i) {
        const engine::Vec3 p = c + Heading(static_cast<float>(step * i)) * static_cast<float>(distance);
        PlaceEventEnemy(monsterType, ClamPosSpawn(p.x, 0, p.z, kArenaBorder), obs);
    }
}

// A row along the world's z = 20, independent of the character: 12 monsters stand at x = -12, -10
// and so on to 10, before clamping. EventSpawnLineStraight does the same along z at x = 20.
void WaveController::EventSpawnLine(MonsterType monsterType, int length) {
    std::shared_ptr<EnemyListType> obs = KindList(monsterType);
    for (int i = 0; i < length; ++i)
        PlaceEventEnemy(monsterType, ClamPosSpawn(static_cast<float>(2 * i - length), 0, 20, kArenaBorder), obs);
}

void WaveController::EventSpawnLineStraight(MonsterType monsterType, int length) {
    std::shared_ptr<EnemyListType> obs = KindList(monsterType);
    for (int i = 0; i < length; ++i)
        PlaceEventEnemy(monsterType, ClamPosSpawn(20, 0, static_cast<float>(2 * i - length), kArenaBorder), obs);
}

engine::Sequence WaveController::IEEventSpawnLine(MonsterType monsterType) {
    EventSpawnLine(monsterType, 12);
    co_await engine::WaitForSeconds(10);
    EventSpawnLineStraight(monsterType, 12);
}

const engine::Template* WaveController::GetBoss(BossName bossName) const {
    // Templates are matched by name, so a boss's template must carry exactly the text of
    // BossNameText; the first match wins and empty slots are skipped.
    const std::string name = BossNameText(bossName);
    for (const engine::Template* t : Bosses)
        if (t && t->name == name) return t;
    return nullptr;
}

void WaveController::SpawnBoss(BossName bossName) { StartCoroutine(IESpawnBoss(bossName)); }

// Two waits in one coroutine: the boss comes 3 s after the call, and its event wave 10 s after
// that, 13 s in all.
engine::Sequence WaveController::IESpawnBoss(BossName bossName) {
    co_await engine::WaitForSeconds(3);
    const engine::Template* templ = GetBoss(bossName);
    if (!templ) {
        // Without its boss the wave simply holds, as it would until the boss died.
        engine::Log::Error(std::string("WaveController: no boss template named ") + BossNameText(bossName) +
                           "; the boss wave waits without a boss");
        co_return;
    }
    ShowBorder();
    engine::GameObject* boss = engine().Instantiate(*templ, transform());
    if (!boss) co_return;
    engine::Vec3 at = Hub() ? gameManager->GetPosForwardAroundPlayer(15, 20) : engine::Vec3(0);
    at.y = 0;
    boss->transform.SetPosition(at);
    // Bosses go into EnemyList alone here, so they count toward the spawners' overall limit but
    // not toward a kind's cap.
    AddEnemyToList(&boss->transform);
    if (GameController* gc = Hub(); gc && gc->inGameData)
        gc->inGameData->BossArrived(boss, BossNameText(bossName));

    co_await engine::WaitForSeconds(10);
    SpawnEventWave* runner = spawnEvent;
    if (!runner) co_return;
    if (const char* event = BossEventWave(bossName))
        engine::Log::Info(std::string("Event wave ") + event + " starts");
    switch (bossName) {
        case BossName::Axe: runner->ChickenBoomBoss(false); break;
        case BossName::Scarecrow: runner->ChickenBoomBoss(true); break;
        case BossName::Knight: runner->SlashBossEz(); break;
        case BossName::Bomber: runner->MuaBom(); break;
        case BossName::SamuraiMaster: runner->SlashBoss2(); break;
        default: break;
    }
}

// ---- blast and victory ----

void WaveController::NurClearBoom() {
    if (EnemyList.empty()) return;
    // Deaths here leave their entries listed; the character's search drops them later. A copy
    // keeps the walk safe from lists changed by the deaths themselves.
    const EnemyListType listed = EnemyList;
    for (const EnemyRef& r : listed) {
        engine::Transform* t = r.Get();
        // Enemies already back in their pool are not on the field to be blown up.
        if (!t || !t->gameObject->activeInHierarchy()) continue;
        if (!t->gameObject->GetComponent<EnemyBodyCollider>()) continue;
        EnemyBase* enemy = t->gameObject->GetComponent<EnemyBase>();
        if (!enemy || enemy->monsterType == MonsterType::Boss) continue;
        enemy->NuclearBomb();
    }
    dictMonsterSpawn.clear();

    const engine::Vec3 p = CharacterPosition();
    engine::Random& random = engine().random;
    ObjectPool* pool = ObjectPool::Instance();
    for (int i = 0; i < 7; ++i) {
        const engine::Vec3 v = random.onUnitSphere();
        // v lies on a sphere and its height is ignored, so blasts fall anywhere up to 7 units from
        // the character, not just on the rim.
        const engine::Vec3 at = ClamPosSpawn(p.x + 7 * v.x, 0.5f, p.z + 7 * v.z, kArenaBorder);
        if (pool) pool->SpawnFxFromPool(at.x, at.y, at.z, "NuclearBomb");
        PlaySound(soundType::ExplosionCask);
    }
}

void WaveController::SpawnCoinPhysicEndGame(float x, float y, float z) {
    OffBorder();
    for (const engine::Ref<Item>& item : ItemList)
        if (item) item->gameObject->SetActive(false);

    engine::Random& random = engine().random;
    const int n = random.Range(50, 100);
    // Large coins drop at every tenth index starting with 0, hence the rounding up: n = 51 gives
    // 60 / 10 = 6, at 0, 10, 20, 30, 40 and 50.
    engine::Log::Info("WaveController: SpawnCoinPhysicEndGame scatters " + std::to_string(n) + " coins and " +
                      std::to_string((n + 9) / 10) + " large coins");
    if (!CoinPhysic || !Coin100Physic) {
        engine::Log::Error("WaveController: SpawnCoinPhysicEndGame has no coin templates to copy");
        return;
    }
    ObjectPool* pool = ObjectPool::Instance();
    engine::Transform* parent = pool ? pool->poolParent : nullptr;
    const engine::Vec3 centre(x, y, z);
    auto drop = [&](const engine::Template& templ) {
        engine::GameObject* coin = engine().Instantiate(templ, parent);
        if (!coin) return;
        coin->SetActive(true);
        // The unit sphere is scaled by 10, so the coins start spread through a ball of radius 10
        // around the point, above and below it.
        coin->transform.SetPosition(centre + random.insideUnitSphere() * 10.0f);
    };
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) drop(*Coin100Physic);
        drop(*CoinPhysic);
    }
}

}  // namespace game
