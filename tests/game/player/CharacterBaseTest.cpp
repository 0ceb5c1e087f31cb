/*
 * Checks the character's health, revives, levelling, dash and target search on the real character
 * that the fixture builds. A test sets fields on `CharacterBase`, calls its methods directly and
 * reads the outcome from the character, the HUD, the damage-text pool, the wave lists and the
 * static game state. `CharacterBaseTest` has the run going before the test body starts;
 * `CharacterStartTest` leaves the building to the test, so that the profile can be changed before
 * the first frame. Where a timer is involved, the test looks shortly before and shortly after the
 * expected moment.
 */
#include <glm/geometric.hpp>

#include "CharacterFixture.h"
#include "engine/platform/Device.h"
#include "engine/render/WorldText.h"
#include "game/content/EnemyTemplates.h"
#include "game/core/InGameData.h"
#include "game/enemies/EnemyBase.h"
#include "game/ui/UISetting.h"

using namespace game;
using playertest::CharacterFixture;

namespace {

// `SetUp` ends with the first card offer already dismissed, so a test body begins at full health,
// 100, with game time running and the one free revive unspent.
class CharacterBaseTest : public CharacterFixture {
protected:
    void SetUp() override {
        Build();
        Begin();
    }
    PlayerData& profile() { return GameManager::Instance()->playerData; }
    int Achievement(int kind) { return profile().GetAchievement(kind)->value; }
    // Damage texts come from a pool and are reused, so the test looks for one that is switched on
    // instead of a newly created object. Empty references are skipped, and null means that no
    // number is showing; callers assert on that before reading the text.
    engine::GameObject* ActiveDamageText() {
        for (auto& ref : pool->poolItemDictionary["DamagePlayerText"])
            if (ref && ref->activeSelf()) return ref.Get();
        return nullptr;
    }
};

// No `SetUp` here: the abilities have to be in the profile before the first frame, because that is
// when the character reads them.
class CharacterStartTest : public CharacterFixture {};

}  // namespace

TEST_F(CharacterStartTest, StartReadsTheAbilitiesAndOpensTheFirstOffer) {
    Build();
    PlayerData& data = GameManager::Instance()->playerData;
    // Bonuses are fractions of the base value: health 100 * (1 + 0.2) = 120 and speed 5 * (1 +
    // 0.1) = 5.5. Recover is a plain amount, and so is read back as 3.
    data.GetAbility(AbilityName::Vigor)->value = 0.2f;
    data.GetAbility(AbilityName::Haste)->value = 0.1f;
    data.GetAbility(AbilityName::Explore)->value = 0.5f;
    data.GetAbility(AbilityName::Recover)->value = 3;
    data.GetAbility(AbilityName::Focus)->value = 0.05f;
    Frames(1);
    EXPECT_FLOAT_EQ(character->currentMaxHealth, 120);
    EXPECT_FLOAT_EQ(character->currentHealth, 120);
    EXPECT_FLOAT_EQ(character->currentMovementSpeed, 5.5f);
    EXPECT_FLOAT_EQ(character->PickupRange, 2.25f);
    EXPECT_FLOAT_EQ(character->PickupBox->radius(), 2.25f);
    EXPECT_FLOAT_EQ(character->RecoverHpWhenLevelUp, 3);
    EXPECT_TRUE(character->CanRevive);
    // Getters read the profile at every call.
    EXPECT_FLOAT_EQ(character->GetCritRate(), 6);
    // Focus counts in percentage points on top of a base of 1: 1 + 100 * 0.05 = 6 before this
    // change and 1 + 100 * 0.1 = 11 after it, with no frame needed in between.
    data.GetAbility(AbilityName::Focus)->value = 0.1f;
    EXPECT_FLOAT_EQ(character->GetCritRate(), 11);
    // The first card offer pauses the run until the stick is touched.
    EXPECT_TRUE(hud->IsPause);
    // A pause works by stopping game time, so anything timed in game seconds waits with it.
    EXPECT_EQ(e.time.timeScale, 0);
    EXPECT_TRUE(hud->UICardRewardOb->activeSelf());
    // The animated hips, which the ragdoll test follows when the body falls.
    EXPECT_EQ(character->bodyPos->gameObject->name, "Root_M");
}

TEST_F(CharacterBaseTest, AHitLosesItsFractionAndShowsTheNumber) {
    // Both the setting and the counter are static and outlive a test, so they are put into a known
    // state before the hit is counted.
    UISetting::IsVibrationOff = false;
    engine::Device::ResetCounters();
    // The fraction is cut off, not rounded: 12.9 becomes 12, which leaves 100 - 12 = 88 and a bar
    // at 0.88. Rounding would give 87.
    character->TakeDamage(12.9f);
    EXPECT_FLOAT_EQ(character->currentHealth, 88);
    EXPECT_FLOAT_EQ(character->UIHP->fillAmount, 0.88f);
    EXPECT_EQ(engine::Device::vibrationCount(), 1);
    engine::GameObject* text = ActiveDamageText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::WorldText>()->text, "-12");
    EXPECT_LT(glm::distance(text->transform.position(), character->playerSelf->position()), 0.01f);
    // The hit flash: white for 0.1 s of game time, then the shirt's own colour.
    engine::MeshRenderer* shirt = character->skinnedMeshBody;
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(shirt->material.color, engine::Color::White());
    // Half as long again as the flash, so that a frame more or less can't matter.
    Seconds(0.15);
    EXPECT_EQ(shirt->material.color, character->color);
    // Guards the checks above: with a white shirt the flash and its end would look the same.
    EXPECT_NE(character->color, engine::Color::White());
}

TEST_F(CharacterBaseTest, DodgeAndShieldIgnoreWholeHits) {
    struct Case {
        const char* what;
        float dodge;
        bool shield;
        float lost;
    } cases[] = {
        {"no dodge, no shield", 0, false, 30},
        {"certain dodge", 1, false, 0},
        {"shield on", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One character serves all the cases, so health, dodge and shield are set anew for each;
        // otherwise the certain dodge would still be on in the shield case.
        character->currentHealth = 100;
        character->Dodge = c.dodge;
        // The second argument doesn't work as a share taken off the damage: with 0.9 a hit of 10
        // would then still cost 1, yet the shield case expects to lose nothing.
        character->ShieldOn(c.shield, 0.9f);
        // Three hits of 10 cost 30 when nothing stops them.
        for (int i = 0; i < 3; ++i) character->TakeDamage(10);
        EXPECT_FLOAT_EQ(character->currentHealth, 100 - c.lost);
    }
}

// The run counts the health each source took: an enemy by its name, what it carries or throws
// behind its name, a hit from nowhere as "unknown"; a shielded hit and overkill past zero count
// only what was really lost.
TEST_F(CharacterBaseTest, HitsThroughTheBodyCountTheHealthLostBySource) {
    // The fixture's controller comes without run data, so the test makes its own and links it
    // before the first hit.
    auto* data = gc->gameObject->AddComponent<InGameData>();
    gc->inGameData = data;
    auto* monk = e.CreateGameObject("Monk");
    monk->AddComponent<EnemyBase>();
    // The staff is a child of the monk, which has the `EnemyBase`, and so is counted as
    // "Monk/Staff". The bomb has neither a parent nor an `EnemyBase` and goes by its own name.
    auto* staff = e.CreateGameObject("Staff", &monk->transform);
    auto* stray = e.CreateGameObject("Bomb");
    auto* body = character->playerSelf->gameObject->GetComponent<CharacterBodyCollider>();
    ASSERT_NE(body, nullptr);
    character->currentHealth = 100;
    // Health runs 100, 90, 70, 65, 58 over these four hits.
    body->TakeDamage(10, monk);
    body->TakeDamage(20, staff);
    body->TakeDamage(5, stray);
    body->TakeDamage(7, nullptr);
    character->ShieldOn(true, 0.5f);
    body->TakeDamage(30, staff);
    character->ShieldOn(false, 0.5f);
    character->invulnerable = true;  // a hit that lands but takes no health is not counted
    body->TakeDamage(30, staff);
    character->invulnerable = false;
    body->TakeDamage(80, monk);  // 58 left: only those are lost
    using Taken = std::vector<std::pair<std::string, double>>;
    // The comparison includes the order, which is that of each source's first hit. The monk's
    // entry is 10 + 58 = 68, and the staff stays at 20 because its shielded and its invulnerable
    // hit added nothing.
    EXPECT_EQ(Taken(data->damageTaken.begin(), data->damageTaken.end()),
              (Taken{{"Monk", 68}, {"Monk/Staff", 20}, {"Bomb", 5}, {"unknown", 7}}));
    EXPECT_DOUBLE_EQ(data->damageTakenTotal, 100);
}

TEST_F(CharacterBaseTest, AnInvulnerableCharacterShowsItsHitsButKeepsItsHealth) {
    character->invulnerable = true;
    // Far less than the hit of 40, so without the flag this would be a death and would spend the
    // revive.
    character->currentHealth = 5;
    character->TakeDamage(40);
    EXPECT_FLOAT_EQ(character->currentHealth, 5);
    EXPECT_TRUE(character->CanRevive);  // no death, so no revive spent
    EXPECT_FALSE(controller()->IsDead);
    engine::GameObject* text = ActiveDamageText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::WorldText>()->text, "-40");
    character->UpdateHealth(50);  // heals still work
    EXPECT_FLOAT_EQ(character->currentHealth, 55);
}

TEST_F(CharacterBaseTest, HealsStopAtTheMaximum) {
    // Health is already full here, so the whole heal is surplus.
    character->UpdateHealth(50);
    EXPECT_FLOAT_EQ(character->currentHealth, 100);
    EXPECT_FLOAT_EQ(character->UIHP->fillAmount, 1);
    character->currentHealth = 40;
    character->Absorb = 0.1f;
    // The fraction is taken of the maximum: 0.1 * 100 = 10 brings 40 to 50. Taken of the current
    // health it would be 4.
    character->UpdateHealthWithAbsorb();
    EXPECT_FLOAT_EQ(character->currentHealth, 50);
}

TEST_F(CharacterBaseTest, TheFirstDeathRevivesAtOnceWithItsBlast) {
    // The count lives in the profile, so the test compares against its value before the death
    // instead of assuming zero.
    int revives = Achievement(CharacterBase::kReviveAchievement);
    engine::GameObject* enemy = e.Instantiate(*content::EnemyTemplate(MonsterType::Farmer));
    enemy->transform.SetPosition({6, 0, 0});
    waves->AddEnemyToList(&enemy->transform);
    Frames(1);
    character->currentHealth = 5;
    // The revive runs inside this call: the checks below follow without a frame in between. The
    // body's collider and the health bar, which a final death switches off, have to be on again by
    // then.
    character->TakeDamage(20);
    // The revive blast clears the field around the character it brings back.
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_FLOAT_EQ(character->currentHealth, 100);
    EXPECT_FALSE(character->CanRevive);
    EXPECT_FALSE(controller()->IsDead);
    EXPECT_TRUE(character->CanvansHP->activeSelf());
    EXPECT_TRUE(character->bodyCollider->bodyCollider->enabled());
    EXPECT_EQ(Achievement(CharacterBase::kReviveAchievement), revives + 1);
    EXPECT_FALSE(hud->IsPause);
}

TEST_F(CharacterBaseTest, ASecondDeathOffersTheReviveScreenAndAThirdLoses) {
    // Stands for a first revive already spent.
    character->CanRevive = false;
    character->TakeDamage(500);
    EXPECT_FLOAT_EQ(character->currentHealth, 0);
    EXPECT_TRUE(controller()->IsDead);
    EXPECT_FALSE(character->CanvansHP->activeSelf());
    EXPECT_TRUE(camera->IsZoomIn);
    EXPECT_TRUE(camera->isDie);
    // The screen opens about 2 s after the death: still closed at 1.9 s, open by 2.1 s.
    Seconds(1.9);
    EXPECT_FALSE(hud->IsPause);
    Seconds(0.2);
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
    EXPECT_TRUE(hud->UIRevive->activeSelf());

    // The revive screen's revive used, the next death ends the run.
    hud->ContinuesGame2();
    character->Revive();
    // With this set, the next fatal hit skips the 2 s wait and the revive screen; the game state
    // is read straight after the hit.
    character->SetIsDie(true);
    EXPECT_FLOAT_EQ(character->currentHealth, 100);
    character->TakeDamage(500);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
}

TEST_F(CharacterBaseTest, SurplusExperienceCarriesIntoTheNextLevel) {
    character->Level = 2;
    character->ExperienceNeed = 14;
    // 30 is more than the 14 needed, so the level-up is due. `Checking` stays set until `UpLevel`
    // has dealt with it.
    character->UpdateExp(30);
    EXPECT_TRUE(character->Checking);
    // The offer opens after 0.9 s of real time and pauses the run.
    Seconds(0.8);
    EXPECT_FALSE(hud->IsPause);
    Seconds(0.2);
    EXPECT_TRUE(hud->IsPause);
    engine::Image* bar = hud->levelSlider;
    ASSERT_NE(bar, nullptr);
    // The bar stops at full although 30 of 14 has been collected, and the level shown is still the
    // old one while the offer is open.
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_EQ(hud->levelTxt->text, "Lv 2");

    // Takes the old requirement off the total: 30 - 14 = 16 carries over. Level 3 needs 21, so no
    // further level is due and the bar shows 16 / 21.
    character->UpLevel();
    hud->ContinuesGame2();
    EXPECT_EQ(character->Level, 3);
    EXPECT_FLOAT_EQ(character->CurrentExp, 16);
    EXPECT_EQ(character->ExperienceNeed, 21);
    EXPECT_FALSE(character->Checking);
    EXPECT_NEAR(bar->fillAmount, 16.0f / 21, 1e-6);
    EXPECT_EQ(hud->levelTxt->text, "Lv 3");
    // Longer than the 0.9 s delay, so a wrongly started second offer would have opened by now.
    Seconds(1.5);
    EXPECT_FALSE(hud->IsPause);
    // With a boost the fraction stays.
    character->ExpBoost = 0.5f;
    // 3 * (1 + 0.5) = 4.5 on top of 16 gives 20.5, just under the 21 that would set `Checking`
    // again.
    character->UpdateExp(3);
    EXPECT_FLOAT_EQ(character->CurrentExp, 20.5f);
    EXPECT_FALSE(character->Checking);
}

TEST_F(CharacterBaseTest, RequirementsByLevelAndTheLevelFiftyAchievementOnce) {
    character->Level = 1;
    character->ExperienceNeed = 7;
    std::map<int, int> need;
    int reached = Achievement(CharacterBase::kLevel50Achievement);
    // From level 1, 52 calls reach level 53, past the last row of the table.
    for (int i = 0; i < 52; ++i) {
        character->UpLevel();
        need[character->Level] = character->ExperienceNeed;
        if (character->Level == 50) {
            EXPECT_EQ(Achievement(CharacterBase::kLevel50Achievement), reached + 1);
        }
    }
    // The requirement grows by 7 a level up to level 5, by 12 up to level 11, by 15 up to level 51
    // and by 20 after that. For example, level 51 needs 122 + 39 * 15 = 707. The rows sit on both
    // sides of each change of step.
    const std::pair<int, int> table[] = {{2, 14}, {3, 21}, {4, 28}, {5, 35}, {6, 47}, {11, 107},
                                         {12, 122}, {51, 707}, {52, 727}, {53, 747}};
    for (auto [level, want] : table) EXPECT_EQ(need[level], want) << "level " << level;
    // Levels 51 to 53 came after the award and must not have added to it.
    EXPECT_EQ(Achievement(CharacterBase::kLevel50Achievement), reached + 1);
    // No level-up opens an offer once the run is over.
    GameManager::gameState = GameState::GameOver;
    character->UpdateExp(10000);
    EXPECT_FALSE(character->Checking);
}

TEST_F(CharacterBaseTest, DashQuadruplesTheSpeedThenCoolsDownThreeSeconds) {
    character->Dash();
    EXPECT_FLOAT_EQ(character->currentMovementSpeed, 20);
    EXPECT_FALSE(character->CanDash);
    // The dash ends between 0.25 s and 0.35 s after its start.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(character->currentMovementSpeed, 20);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(character->currentMovementSpeed, 5);
    // The HUD counts the cooldown down 3, 2, 1.
    ASSERT_TRUE(hud->dashTimeTxt->gameObject->activeSelf());
    // The countdown is read near the middle of each second, so a frame's rounding can't move a
    // reading to the neighbouring number.
    Seconds(0.5);
    EXPECT_EQ(hud->dashTimeTxt->text, "3");
    character->Dash();  // still cooling down
    EXPECT_FLOAT_EQ(character->currentMovementSpeed, 5);
    Seconds(1);
    EXPECT_EQ(hud->dashTimeTxt->text, "2");
    Seconds(1);
    EXPECT_EQ(hud->dashTimeTxt->text, "1");
    // About 3.45 s after the dash began, which covers the dash itself and the 3 s of cooldown.
    Seconds(0.6);
    EXPECT_TRUE(character->CanDash);
    EXPECT_FALSE(hud->dashTimeTxt->gameObject->activeSelf());
}

TEST_F(CharacterBaseTest, NearestSearchAimsSwitchesOffFarEnemiesAndBringsABossBack) {
    // Adds a bare enemy to the wave list. Gravity is off so that it stays at the distance the test
    // gives it, and only a boss gets an `EnemyBase`, which marks its type.
    auto enemy = [&](const char* name, engine::Vec3 at, bool boss) {
        engine::GameObject* go = e.CreateGameObject(name);
        go->transform.SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        if (boss) go->AddComponent<EnemyBase>()->monsterType = MonsterType::Boss;
        waves->AddEnemyToList(&go->transform);
        return &go->transform;
    };
    engine::Transform* gone = enemy("gone", {1, 0, 0}, false);
    engine::Transform* far = enemy("far", {10, 0, 0}, false);
    engine::Transform* near = enemy("near", {0, 0, 4}, false);
    engine::Transform* stray = enemy("stray", {30, 0, 0}, false);
    engine::Transform* boss = enemy("boss", {0, 0, -30}, true);
    gone->gameObject->SetActive(false);
    Frames(1);

    // The switched-off enemy at the head of the list is dropped and the search goes on past it.
    character->UpdateNearestTarget();
    EXPECT_EQ(character->Target, near);
    // The boss is back within reach but isn't in this search's near list, which holds the two
    // enemies that were close, in wave-list order and not by distance.
    ASSERT_EQ(waves->listEnemyNear.size(), 2u);
    EXPECT_EQ(waves->listEnemyNear[0].Get(), far);
    EXPECT_EQ(waves->listEnemyNear[1].Get(), near);
    EXPECT_FALSE(stray->gameObject->activeSelf());
    EXPECT_TRUE(boss->gameObject->activeSelf());
    EXPECT_LT(glm::distance(boss->position(), character->playerSelf->position()), 11.2f);
    EXPECT_FALSE(boss->gameObject->GetComponent<engine::Rigidbody>()->isKinematic());
    // Far, near and boss remain: the stray left the list when it was switched off.
    ASSERT_EQ(waves->EnemyList.size(), 3u);
    for (auto& r : waves->EnemyList) EXPECT_NE(r.Get(), stray);

    // Skills aim from the character's own object, over the near list.
    near->SetPosition({0, 0, 12});
    // Near now stands at 12 and far at 10, so the target changes.
    character->FindNearestTarget();
    EXPECT_EQ(character->Target, far);

    // The search runs by itself every 0.3 s of game time.
    stray->gameObject->SetActive(true);
    stray->SetPosition({0, 0, 2});
    waves->AddEnemyToList(stray);
    Seconds(0.35);
    EXPECT_EQ(character->Target, stray);
}
