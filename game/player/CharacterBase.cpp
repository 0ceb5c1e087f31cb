/*
 * Keeps the player's health, experience and dash, and picks the enemy to aim at. Damage enters
 * through TakeDamage, which filters it and passes it to UpdateHealth; that method also serves
 * healing and decides what a death leads to. Experience enters through UpdateExp, and CheckLevel
 * opens a card offer that stays pending until UpLevel applies it. InitBase must run before the
 * ability getters can give more than their base values, as it fetches the profile they read. On a
 * timer, LateUpdate refreshes Target and the wave controller's near list, which FindNearestTarget
 * reads again.
 */
#include "game/player/CharacterBase.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/DamageText.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/CharacterBodyCollider.h"
#include "game/player/PlayerController.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace game {

namespace {

void PlaySound(soundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

void PlayFx(engine::ParticleEffect* fx) {
    if (fx) fx->Play();
}

// A whole number prints without a fraction: a hit of 12 reads "-12".
std::string NumberText(float value) {
    // std::to_string would print -12 as "-12.000000"; stream output drops the zeros.
    std::ostringstream out;
    out << value;
    return out.str();
}

bool IsBoss(engine::Transform* enemy) {
    auto* e = enemy->gameObject->GetComponent<EnemyBase>();
    return e && e->monsterType == MonsterType::Boss;
}

}  // namespace

void CharacterBase::Awake() {
    HumanBase::Awake();
    if (!playerSelf) playerSelf = transform()->Find(PlayerController::kBodyName);
    std::vector<engine::MeshRenderer*> renderers;
    gameObject->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    for (engine::MeshRenderer* r : renderers)
        if (r->gameObject->name == "Peasant") {
            skinnedMeshBody = r;
            // Saved once, before a flash whitens the material, so that overlapping flashes still
            // return to the real colour and not to white.
            color = r->material.color;
            break;
        }
    if (playerSelf) rb = playerSelf->gameObject->GetComponent<engine::Rigidbody>();
}

void CharacterBase::Start() {
    HumanBase::Start();
    InitBase();
}

void CharacterBase::InitBase() {
    GameManager* gm = GameManager::Instance();
    playerData = gm ? &gm->playerData : nullptr;
    RecoverHpWhenLevelUp = AbilityValue(AbilityName::Recover);
    currentMaxHealth = maxHealthBase * (1 + AbilityValue(AbilityName::Vigor));
    currentMovementSpeed = movementSpeedBase * (1 + AbilityValue(AbilityName::Haste));
    // PickupRange is scaled in place, unlike health and speed, which start from their bases, so
    // InitBase must run once per character: 1.5 with Explore at 0.2 gives 1.8.
    PickupRange = PickupRange * (1 + AbilityValue(AbilityName::Explore));
    if (PickupBox) PickupBox->SetRadius(PickupRange);
    CanRevive = true;
    currentHealth = currentMaxHealth;
    // The first offer: its pick ends with UpLevel like every other, so the run plays from level 2.
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ShowCardReward();
}

void CharacterBase::OnDisable() { engine::Tweens::Kill(transform()); }

void CharacterBase::OnDestroy() {
    engine::Tweens::Kill(transform());
    HumanBase::OnDestroy();
}

// Gives 0 without a profile or without the ability, which leaves the getters' sums and the 1 +
// value factors in InitBase at their base.
float CharacterBase::AbilityValue(AbilityName name) const {
    if (!playerData) return 0;
    const Ability* a = playerData->GetAbility(name);
    return a ? a->value : 0;
}

float CharacterBase::GetDamageBoost() const { return DMGBoost + AbilityValue(AbilityName::Power); }
// The ability holds a fraction while CritRate counts percent points, hence the 100: a base of 1
// and a Focus of 0.05 give 6.
float CharacterBase::GetCritRate() const { return CritRate + AbilityValue(AbilityName::Focus) * 100; }
float CharacterBase::GetCritDamageBoost() const { return CritDamageBoost + AbilityValue(AbilityName::Mastery); }
float CharacterBase::GetSkillCooldown() const { return SkillCooldown + AbilityValue(AbilityName::Knowledge); }
float CharacterBase::GetSkillRange() const { return SkillRange + AbilityValue(AbilityName::Extend); }
float CharacterBase::GetExpBoost() const { return ExpBoost + AbilityValue(AbilityName::Wisdom); }

float CharacterBase::GetSpeed() {
    if (!rb && playerSelf) rb = playerSelf->gameObject->GetComponent<engine::Rigidbody>();
    return rb ? glm::length(rb->velocity()) : 0;
}

// ---- experience and levels ----

int32_t CharacterBase::ExperienceStep(int32_t newLevel) {
    // The steps add up in ExperienceNeed, which starts at 7: levels 2 to 5 raise it by 7 each to
    // 35, level 6 brings it to 47, and level 12 is the first to add 15.
    if (newLevel < 6) return 7;
    if (newLevel <= 11) return 12;
    if (newLevel <= 51) return 15;
    return 20;
}

void CharacterBase::UpdateExp(int Exp) {
    float e = static_cast<float>(Exp);
    // With a boost of 0.2, 10 points count as 12.
    CurrentExp += e + GetExpBoost() * e;
    CheckLevel();
}

void CharacterBase::CheckLevel() {
    if (GameManager::gameState == GameState::GameOver) return;
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->UpdateLevelUI(CurrentExp, ExperienceNeed, Level);
    // Checking keeps one offer open at a time: experience gained while the cards are pending still
    // fills the bar but starts no second offer.
    if (CurrentExp >= ExperienceNeed && !Checking) {
        PlaySound(soundType::LevelUp);
        Checking = true;
        PlayFx(fxUpLevel);
        StartCoroutine(IEShowCardReward());
    }
}

engine::Sequence CharacterBase::IEShowCardReward() {
    co_await engine::WaitForSecondsRealtime(kOfferDelay);
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ShowCardReward();
}

void CharacterBase::UpLevel() {
    Checking = false;
    UpdateHealth(RecoverHpWhenLevelUp);
    int32_t oldNeed = ExperienceNeed;
    Level += 1;
    if (Level == 50 && playerData)
        if (auto achievement = playerData->GetAchievement(kLevel50Achievement)) achievement->AddProgress();
    // Experience counts per level: the surplus carries over into the next bar.
    CurrentExp = std::max(0.0f, CurrentExp - static_cast<float>(oldNeed));
    ExperienceNeed += ExperienceStep(Level);
    // The surplus may already fill the next bar, and this call then opens another offer, which
    // needs Checking cleared above. At level 1, 25 experience against 7 leaves 18 against a new
    // need of 14, so the cards come up again; 20 leaves 13 and no offer follows.
    CheckLevel();
}

// ---- health ----

float CharacterBase::TakeDamage(float dmg) {
    // Once the run's end is on its way, hits change nothing: the victory's coins can be collected
    // in peace and no second death can reopen the end of the run.
    if (GameManager::gameState == GameState::GameOver) return 0;
    if (engine().random.value() <= Dodge) return 0;
    // The shield ignores the whole hit; ShieldReduce does not scale it.
    if (IsShieldOn) return 0;
    // The fraction is cut off, so 12.7 takes 12 and a hit below 1 takes nothing. The health before
    // the hit is saved because UpdateHealth can revive the character and refill the bar; a hit of
    // 30 on 12 health returns 12.
    const float hit = static_cast<float>(static_cast<int>(dmg));
    const float had = std::max(currentHealth, 0.0f);
    const bool lands = !invulnerable;
    UpdateHealth(-hit);
    return lands && hit > 0 ? std::min(hit, had) : 0;
}

void CharacterBase::UpdateHealth(float value) {
    if (value == 0) return;
    const bool wasAlive = currentHealth > 0;
    if (value > 0 || !invulnerable) currentHealth += value;
    if (value < 0) {
        if (GameManager* gm = GameManager::Instance()) gm->VibrationOn();
        ChangeMaterial();
        ObjectPool* pool = ObjectPool::Instance();
        if (pool && playerSelf) {
            engine::Vec3 p = playerSelf->position();
            if (engine::GameObject* text = pool->SpawnFromItemsPool(p.x, p.y, p.z, "DamagePlayerText")) {
                // A floating number rises and hides itself; a bare text just shows the value.
                if (auto* floating = text->GetComponent<DamageText>())
                    floating->Init(NumberText(value));
                else if (auto* label = text->GetComponentInChildren<engine::WorldText>(true))
                    label->text = NumberText(value);
            }
        }
    }
    // Only the hit that empties the bar kills; later hits on the fallen body do not die again.
    if (currentHealth <= 0 && wasAlive) {
        currentHealth = 0;
        if (GameController* gc = GameController::Instance(); gc && gc->inGameData) ++gc->inGameData->deaths;
        DeadState(true);
        // The first death uses up CanRevive and is undone at once. A later one brings up the
        // revive screen while isDie is false, and ends the run when it is true.
        if (CanRevive) {
            CanRevive = false;
            Revive();
        } else if (isDie) {
            Dead();
        } else if (UIGamePlay* hud = UIGamePlay::Instance()) {
            hud->StartCoroutine(hud->IEShowUIRevive());
        }
    }
    // A hit on the fallen body skips the death block above and would leave the health below zero,
    // such as 0 - 5. The next line cuts healing at the maximum in the same way.
    if (currentHealth < 0) currentHealth = 0;
    if (currentHealth >= currentMaxHealth) currentHealth = currentMaxHealth;
    SetHealthBar();
}

void CharacterBase::SetHealthBar() {
    if (UIHP && currentMaxHealth > 0) UIHP->SetFillAmount(currentHealth / currentMaxHealth);
}

void CharacterBase::ChangeMaterial() {
    if (!gameObject->activeInHierarchy() || !skinnedMeshBody) return;
    skinnedMeshBody->material.color = engine::Color::White();
    StartCoroutine(IEChangeMaterial());
}

engine::Sequence CharacterBase::IEChangeMaterial() {
    co_await engine::WaitForSeconds(0.1f);
    if (skinnedMeshBody) skinnedMeshBody->material.color = color;
}

void CharacterBase::UpdateHealthWithAbsorb() {
    // An Absorb of 0.02 on a maximum of 150 heals 3. At zero no effect plays and UpdateHealth
    // returns at once.
    float x = Absorb * currentMaxHealth;
    if (x > 0) PlayFx(fxAbsort);
    UpdateHealth(x);
}

void CharacterBase::ShieldOn(bool isOn, float shieldReduce) {
    IsShieldOn = isOn;
    ShieldReduce = shieldReduce;
}

// ---- death and revive ----

PlayerController* CharacterBase::Controller() const { return GetComponent<PlayerController>(); }

// Switches together what must agree between life and death. The health bar, control and the main
// collider go off when the ragdoll goes on, and the reverse.
void CharacterBase::DeadState(bool isDead) {
    if (CanvansHP) CanvansHP->SetActive(!isDead);
    if (PlayerController* pc = Controller()) pc->IsDead = isDead;
    if (bodyCollider) {
        bodyCollider->EnableRagdollMode(isDead);
        if (bodyCollider->bodyCollider) bodyCollider->bodyCollider->SetEnabled(!isDead);
    }
}

void CharacterBase::Revive() {
    // Every enemy but the bosses dies; those deaths are not kills.
    if (WaveController* waves = WaveController::Instance()) waves->NurClearBoom();
    DeadState(false);
    PlaySound(soundType::Revive);
    PlayFx(fxRevive);
    if (playerData)
        if (auto achievement = playerData->GetAchievement(kReviveAchievement)) achievement->AddProgress();
    // Written directly because this runs inside UpdateHealth, whose closing limits and bar update
    // then work on the full value.
    currentHealth = currentMaxHealth;
    SetHealthBar();
    if (GameController* gc = GameController::Instance(); gc && gc->inGameData) ++gc->inGameData->revives;
}

void CharacterBase::Dead() {
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ShowGameOver(false);
}

// ---- dash ----

void CharacterBase::Dash() {
    if (!CanDash) return;
    PlayFx(fxLuot);
    // The normal speed is handed to the coroutine, which puts it back. CanDash stays false until
    // the cooldown ends, so a second dash cannot start from the boosted speed. The next one is
    // possible 0.3 + 3 = 3.3 seconds after this one.
    float s = currentMovementSpeed;
    CanDash = false;
    currentMovementSpeed = s * kDashFactor;
    StartCoroutine(IEDash(s));
}

engine::Sequence CharacterBase::IEDash(float speed) {
    co_await engine::WaitForSeconds(kDashTime);
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->DashDelayBtn();
    // A speed change made during the dash is overwritten here.
    currentMovementSpeed = speed;
    co_await engine::WaitForSeconds(kDashCooldown);
    CanDash = true;
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->CanDash();
}

// ---- targets ----

void CharacterBase::LateUpdate() {
    timeDelay -= engine().time.deltaTime;
    if (timeDelay > 0) return;
    timeDelay = kSearchInterval;
    UpdateNearestTarget();
}

void CharacterBase::UpdateNearestTarget() {
    WaveController* waves = WaveController::Instance();
    if (!waves) return;
    // The loop walks its own copy because RemoveEnemyFromList is called on the wave controller
    // while it runs.
    WaveController::EnemyListType enemies = waves->EnemyList;
    waves->listEnemyNear.clear();
    engine::Vec3 me = playerSelf ? playerSelf->position() : transform()->position();
    // Also the starting limit: an enemy farther than 100 cannot become Target.
    float best = 100;
    for (const auto& ref : enemies) {
        engine::Transform* enemy = ref.Get();
        if (!enemy) continue;
        if (!enemy->gameObject->activeInHierarchy()) {
            // Switched-off entries leave the list and the search goes on past them, so a field
            // full of fresh corpses cannot hide a live enemy behind them.
            waves->RemoveEnemyFromList(enemy);
            continue;
        }
        float d = glm::distance(enemy->position(), me);
        if (d <= best) {
            Target = enemy;
            if (d <= kNearRange) waves->listEnemyNear.emplace_back(enemy);
            best = d;
        }
        // Enemies this far away are past the near range of 15 too, so listEnemyNear holds none of
        // them.
        if (d > kKeepRange) {
            enemy->gameObject->SetActive(false);
            if (!IsBoss(enemy)) {
                waves->RemoveEnemyFromList(enemy);
                continue;
            }
            // A boss left behind is brought back near the character instead.
            auto* body = enemy->gameObject->GetComponent<engine::Rigidbody>();
            // The boss is moved while switched off and kinematic, then both states are undone in
            // reverse order.
            if (body) body->SetKinematic(true);
            if (GameController* gc = GameController::Instance()) enemy->SetPosition(gc->GetPosAroundPlayer(5));
            enemy->gameObject->SetActive(true);
            if (body) body->SetKinematic(false);
        }
    }
}

// Measures again only the enemies that the last UpdateNearestTarget put in the near list. That is
// a shorter walk than the full search, but an enemy that came close since then is not found. An
// empty list leaves Target unchanged.
void CharacterBase::FindNearestTarget() {
    WaveController* waves = WaveController::Instance();
    if (!waves) return;
    WaveController::EnemyListType near = waves->listEnemyNear;
    engine::Vec3 me = transform()->position();
    float best = 100;
    for (const auto& ref : near) {
        engine::Transform* enemy = ref.Get();
        if (!enemy) continue;
        float d = glm::distance(enemy->position(), me);
        if (d <= best) {
            Target = enemy;
            best = d;
        }
    }
}

}  // namespace game
