/*
 * Carries an enemy from setup to death. Awake finds its parts and Init copies its stats from
 * enemyInfo; UpdateHealth takes the hits, and the killing one goes through Dead, which hands out
 * drops and boss rewards, to Die and Vanish. Vanish switches the object off instead of destroying
 * it, so ResetForPool can make it ready again. Flash, slow and stun are coroutines started only
 * while the object is active, and isDead keeps a kill from being counted twice.
 */
#include "game/enemies/EnemyBase.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/CanvasHealth.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CharacterBase.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/SpawnEventWave.h"
#include "game/waves/WaveController.h"

namespace game {

namespace {

constexpr int kAchievementFinalBossKilled = 2;
constexpr const char* kBodyMeshName = "Peasant";
constexpr const char* kShadowName = "ShortShadow";

void PlaySound(soundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

}  // namespace

engine::Material EnemyBase::FlashMaterial() {
    engine::Material m;
    m.color = engine::Color(1, 1, 1, 1);
    m.emissive = engine::Color(0.85f, 0.85f, 0.85f, 1);
    return m;
}

void EnemyBase::Awake() {
    HumanBase::Awake();
    canvasHealth = GetComponentInChildren<CanvasHealth>(true);
    cCollider = GetComponent<engine::CapsuleCollider>();
    enemyController = GetComponent<EnemyController>();
    enemyBodyCollider = GetComponent<EnemyBodyCollider>();
    Body = FindBodyPos(*transform());
    // Init comes before the mesh search because it sets monsterType, which decides whether a body
    // mesh is needed at all.
    Init();

    if (monsterType != MonsterType::Chicken) {
        if (!skinnedMeshBody)
            for (engine::MeshRenderer* r : gameObject->GetComponentsInChildren<engine::MeshRenderer>(true))
                if (r->gameObject->name == kBodyMeshName) {
                    skinnedMeshBody = r;
                    break;
                }
        // The default is taken only once, so a later pass cannot store the flash material in its
        // place.
        if (skinnedMeshBody && !hasDefaultMaterial) {
            mDefault = skinnedMeshBody->material;
            hasDefaultMaterial = true;
        }
    }
    if (!ShadownOb) {
        for (engine::Transform* c : transform()->children())
            if (c->gameObject->name == kShadowName) ShadownOb = c;
        if (!ShadownOb) ShadownOb = transform()->Find(kShadowName);
    }
}

void EnemyBase::Start() {
    HumanBase::Start();
    // Filled from maxHealthBase and not from enemyInfo, so a maximum raised by UpdateMaxHealth
    // before Start is kept.
    currentHealth = maxHealthBase;
    currentMovementSpeed = movementSpeedBase;
}

void EnemyBase::OnEnable() {
    if (monsterType != MonsterType::Chicken && hasDefaultMaterial) SetMaterial(mDefault);
}

void EnemyBase::OnDisable() {
    // Switching off stops every timed step, a flash half-way included.
    corUpMoveSpeed = {};
    // A flash cut half-way never reaches its own restoring step, so the default material is put
    // back here.
    if (monsterType != MonsterType::Chicken && hasDefaultMaterial) SetMaterial(mDefault);
}

void EnemyBase::ResetForPool() {
    // Stats return to those of enemyInfo, which drops any increase from UpdateMaxHealth; scaling
    // for the new outing has to come after this.
    Init();
    if (enemyBodyCollider) {
        enemyBodyCollider->EnableRagdollMode(false);
        enemyBodyCollider->RestorePose();
    }
}

void EnemyBase::Init() {
    isDead = false;
    // Without enemyInfo the stats stay as they are, and only health and speed are refilled from
    // them.
    if (enemyInfo) {
        maxHealthBase = enemyInfo->maxHealthBase;
        damage = enemyInfo->damage;
        movementSpeedBase = enemyInfo->movementSpeedBase;
        attackSpeed = enemyInfo->attackSpeed;
        rangeAttack = enemyInfo->rangeAttack;
        monsterType = enemyInfo->monsterType;
        GemXp = enemyInfo->GemXp;
    }
    currentHealth = maxHealthBase;
    currentMovementSpeed = movementSpeedBase;
}

void EnemyBase::UpdateMaxHealth(int minutes) {
    // Adds 20% per minute: 100 health at 3 minutes becomes 100 + 100 * 20 * 3 / 100 = 160. It
    // builds on the present maximum, so a second call with 3 would give 256.
    maxHealthBase += maxHealthBase * 20 * static_cast<float>(minutes) / 100;
    currentHealth = maxHealthBase;
}

void EnemyBase::UpdateHealth(float val) {
    if (IsShieldOn) return;
    UpdateHealthF();
    currentHealth -= val;
    // Shows the full hit even when it exceeds the health left: 50 damage on 10 health still reads
    // 50.
    SetTextDamage(val, *transform(), enemyBodyCollider && enemyBodyCollider->IsCrits);
    if (canvasHealth) canvasHealth->UpdateHealthUI(currentHealth, maxHealthBase);

    // Set before Dead runs, so a further hit on the falling body skips the kill count, the wave
    // update and the drops.
    if (currentHealth <= 0 && !isDead) {
        isDead = true;
        GameController* gc = GameController::Instance();
        if (gc && gc->inGameData) gc->inGameData->UpdateKilled();
        if (gc && gc->characterBase) gc->characterBase->UpdateHealthWithAbsorb();
        if (WaveController* waves = WaveController::Instance()) {
            waves->RemoveEnemyFromList(transform());
            waves->CheckTotalEnemy(monsterType);
        }
        Dead(true);
    } else if (monsterType != MonsterType::Chicken) {
        ChangeMaterial();
    }
    UpdateHealthUI(currentHealth, maxHealthBase);
}

std::string EnemyBase::DamageLabel(float damage) {
    char buf[32];
    // Whole values print without decimals, 12 as "12", while 12.5 takes the other branch and
    // prints "12.5". From a billion up %g shortens the number, so the text stays well within the
    // buffer.
    if (std::floor(damage) == damage && std::fabs(damage) < 1e9f)
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(damage));
    else
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(damage));
    return buf;
}

void EnemyBase::SetTextDamage(float damage, const engine::Transform& pos, bool isCrits) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    const engine::Vec3 p = pos.position();
    engine::GameObject* go = pool->SpawnFromItemsPool(p.x, p.y, p.z, isCrits ? "DamageCritsText" : "DamageText");
    if (!go) return;
    if (auto* text = go->GetComponent<DamageText>()) text->Init(DamageLabel(damage));
}

void EnemyBase::ChangeMaterial() {
    if (gameObject->activeInHierarchy()) StartCoroutine(IEChangeMaterial());
}

engine::Sequence EnemyBase::IEChangeMaterial() {
    SetMaterial(mTakeDamage);
    co_await engine::WaitForSeconds(kFlashSeconds);
    SetMaterial(mDefault);
}

void EnemyBase::SetMaterial(const engine::Material& material) {
    if (skinnedMeshBody) skinnedMeshBody->material = material;
}

void EnemyBase::SetHealthFull() {
    currentHealth = maxHealthBase;
    if (canvasHealth) canvasHealth->UpdateHealthUI(currentHealth, maxHealthBase);
}

void EnemyBase::UpdateSpeed(float percent, float timeExits) {
    // The percent is a fraction and may be negative: -0.3 on a base speed of 4 gives 2.8. It is
    // taken from the base each time, so effects replace one another and do not stack.
    currentMovementSpeed = movementSpeedBase + movementSpeedBase * percent;
    if (!gameObject->activeInHierarchy()) return;
    // The older timer would otherwise end the new effect early.
    if (corUpMoveSpeed) StopCoroutine(corUpMoveSpeed);
    corUpMoveSpeed = StartCoroutine(IESlowSpeed(timeExits));
}

engine::Sequence EnemyBase::IESlowSpeed(float timeExits) {
    co_await engine::WaitForSeconds(timeExits);
    corUpMoveSpeed = {};
    currentMovementSpeed = movementSpeedBase;
}

void EnemyBase::Stun(float inTime) {
    if (gameObject->activeInHierarchy()) StartCoroutine(IEStun(inTime));
}

engine::Sequence EnemyBase::IEStun(float inTime) {
    currentMovementSpeed = 0;
    co_await engine::WaitForSeconds(inTime);
    // Speed returns to the base value, not to what it was before the stun.
    if (gameObject->activeInHierarchy()) currentMovementSpeed = movementSpeedBase;
}

void EnemyBase::NuclearBomb() {
    // A body already down can still be listed (a pooled enemy sent out again is listed once per
    // outing): it has dropped its gem and rolled its pickup, and is left to its own fall.
    if (monsterType == MonsterType::Boss || isDead) return;
    // Without the delay the body vanishes at once.
    Dead(false);
}

const char* EnemyBase::PickupForRoll(float r) {
    // The limits are cumulative, so their order matters: a roll of 22 passes the first two and
    // gives "Magnet". The bands are 10, 10, 3, 2 and 1 wide, and a roll above 26 drops nothing.
    if (r <= 10) return "Coin10";
    if (r <= 20) return "Coin100";
    if (r <= 23) return "Magnet";
    if (r <= 25) return "nuclearBomb";
    if (r <= 26) return "Meat";
    return nullptr;
}

void EnemyBase::DropItem() {
    const char* tag = PickupForRoll(engine().random.Range(0.0f, kPickupRollMax));
    if (!tag) return;
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    const engine::Vec3 body = GetPosition();
    // One unit to the side, so the pickup does not lie inside the gem that Dead places at the
    // body's own x and z.
    pool->SpawnFromItemsPool(body.x + 1, 0.5f, body.z, tag);
}

bool EnemyBase::NeverWaitsBeforeVanishing() const {
    return monsterType == MonsterType::Chicken || monsterType == MonsterType::BarrelRoller ||
           monsterType == MonsterType::ShieldBearer;
}

void EnemyBase::Dead(bool isDelay) {
    Showshadow(false);
    // At the end of a run the field stays as it is until the pools are switched off.
    if (GameManager::gameState == GameState::GameOver) return;

    // Read once at the start, because gem, rewards and effects all use this spot, the last of them
    // after Die may have switched the object off.
    const engine::Vec3 body = GetPosition();
    GameController* gc = GameController::Instance();
    if (GemXp) {
        engine::GameObject* gem = engine().Instantiate(*GemXp, gc ? gc->ObjectSpawnParrent : nullptr);
        if (gem) gem->transform.SetPosition(engine::Vec3(body.x, 0.5f, body.z));
    }
    DropItem();

    bool delay = isDelay;
    // The boss rule comes last and wins over the caller: a chicken killed by a hit asks for a
    // delay and gets none, while a boss waits whatever was passed.
    if (NeverWaitsBeforeVanishing()) delay = false;
    if (monsterType == MonsterType::Boss) delay = true;

    if (monsterType == MonsterType::Boss) {
        if (gc && gc->inGameData) gc->inGameData->BossDied(gameObject);
        WaveController* waves = WaveController::Instance();
        // Any boss's death ends the event waves running, the map script's as well as the bosses'.
        if (waves && waves->SpawnEvent()) waves->SpawnEvent()->StopAllIE();
        // A final boss clears the field, pays out and ends the run as a win; any other boss only
        // reports to the wave controller.
        if (enemyInfo && enemyInfo->isBossFinal) {
            if (waves) waves->NurClearBoom();
            if (GameManager* gm = GameManager::Instance()) {
                if (auto achievement = gm->playerData.GetAchievement(kAchievementFinalBossKilled))
                    achievement->AddProgress();
            }
            if (waves) waves->SpawnCoinPhysicEndGame(body.x, body.y, body.z);
            if (GameManager* gm = GameManager::Instance()) gm->playerData.OpenMap();
            if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ShowGameOver(true);
        } else if (waves) {
            waves->MiniBossDie();
        }
    }

    Die(delay);

    if (monsterType == MonsterType::Chicken) {
        PlaySound(soundType::Chicken);
        if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(body.x, body.y + 1, body.z, "DieChicken");
    } else {
        static constexpr soundType kDeathSounds[] = {soundType::Die, soundType::Died1, soundType::Died2};
        // The sound is picked with a different generator from the one DropItem rolls on, so this
        // choice does not use up a gameplay roll.
        PlaySound(kDeathSounds[engine().presentationRandom.Range(0, 3)]);
    }
}

void EnemyBase::Die(bool isDelay) {
    // An inactive object cannot run the waiting coroutine, so it vanishes directly.
    if (isDelay && gameObject->activeInHierarchy())
        StartCoroutine(IEDelayDie());
    else
        Vanish();
}

engine::Sequence EnemyBase::IEDelayDie() {
    // Counted in real time, so slowed or paused game time does not hold the body back.
    co_await engine::WaitForSecondsRealtime(kDelayDieSeconds);
    Vanish();
}

void EnemyBase::Vanish() {
    // The position is read again, since the body may have moved during the delay.
    const engine::Vec3 body = GetPosition();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(body.x, body.y + 1, body.z, "Die", 1);
    gameObject->SetActive(false);
}

void EnemyBase::Showshadow(bool isShow) {
    if (ShadownOb) ShadownOb->gameObject->SetActive(isShow);
}

void EnemyBase::SetBoxCollider(bool Enable) {
    if (cCollider) cCollider->SetEnabled(Enable);
}

// Brings the enemy's root under its fallen body without moving the body in the world. With the
// root at (0, 0, 0) and the body at (2, 0.3, 1), the root goes to (2, 0, 1), keeping its own
// height.
void EnemyBase::ResetParentPos(bool isUp) {
    engine::Transform* b = Body;
    if (!b) return;
    engine::Transform* self = transform();
    engine::Transform* parent = b->parent();
    const int sibling = b->GetSiblingIndex();
    const engine::Vec3 bodyPosition = b->position();
    const engine::Vec3 placed(bodyPosition.x, self->position().y, bodyPosition.z);

    // Detached first; as a child, the body would be dragged along by the turn and the move below.
    b->SetParent(nullptr, true);
    engine::Vec3 along = isUp ? b->right() : -b->right();
    // Only the heading is taken: a limb-tilted hip must not lean the whole enemy.
    along.y = 0;
    // When the axis points almost straight up or down no heading is left to normalize, and the old
    // rotation is kept.
    if (glm::length(along) > 0.0001f) self->SetRotation(engine::math::LookRotation(glm::normalize(along)));
    self->SetPosition(placed);
    b->SetParent(parent, true);
    // Reattaching can change the order among the children, so the old place is restored;
    // EnemyAnimator, for one, looks up the model as the first child.
    if (parent) b->SetSiblingIndex(sibling);
}

}  // namespace game
