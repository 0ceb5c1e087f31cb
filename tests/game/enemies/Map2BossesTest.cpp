#include <glm/geometric.hpp>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/content/BossTemplates.h"
#include "game/content/Map2BossContent.h"
#include "game/content/SkillTemplates.h"
#include "game/enemies/AnimSkillBomber.h"
#include "game/enemies/Bomber.h"
#include "game/enemies/BomberSkill.h"
#include "game/enemies/JumpPunchSkill.h"
#include "game/enemies/Knight.h"
#include "game/enemies/SpearSkill.h"
#include "game/enemies/Spearman.h"
#include "game/skills/SkillPools.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/SpawnEventWave.h"
#include "game/waves/SpearEvent.h"

namespace enemytest {
namespace {

using namespace game;

// Map 2's bosses in the small arena, with the real character (its body takes the hits) and the
// skill pools that hold the falling spears. The character's health is topped up so a test can
// count every hit without the run ending.
class Map2Bosses : public EnemyFixture {
protected:
    Map2Bosses() : EnemyFixture({}, true) {
        engine::Engine::ConstructionScope scope(e);
        skillPools = content::BuildSkillPools(e);
        for (const auto& r : content::PlayerItemRecords()) pool->ItemsPools.push_back(r);
        pool->FillPools();
    }

    template <class Boss>
    Boss* SpawnBoss(int index, const Vec3& at) {
        GameObject* go = e.Instantiate(*content::Map2BossTemplates()[static_cast<size_t>(index)]);
        go->transform.SetPosition(at);
        waves->AddEnemyToList(&go->transform);
        Frames(1);
        Heal();
        return go->GetComponent<Boss>();
    }
    void Heal() { character->currentMaxHealth = character->currentHealth = 100000; }
    float Health() const { return character->currentHealth; }
    engine::Transform* Body() const { return gc->currentCharacter; }
    void PlaceCharacter(const Vec3& p, const Vec3& facing = Vec3(0, 0, 1)) {
        Body()->SetPosition(p);
        Body()->SetRotation(engine::math::LookRotation(facing));
    }
    // Spears out of the skill pools right now.
    std::vector<SpearSkill*> Spears() const {
        std::vector<SpearSkill*> out;
        for (auto& r : skillPools->poolDictionary[SpearSkill::kPoolKey])
            if (r && r->activeSelf()) out.push_back(r->GetComponent<SpearSkill>());
        return out;
    }
    // Thrown bombs still flying.
    int BombsInFlight() const {
        int n = 0;
        for (engine::Transform* c : pool->poolParent->children())
            if (auto* b = c->gameObject->GetComponent<BomberSkill>())
                n += b->isThrown && c->gameObject->activeSelf();
        return n;
    }
    static bool Playing(const engine::Animator* a, const char* state) { return a && a->IsInState(state); }

    SkillPools* skillPools = nullptr;
};

TEST_F(Map2Bosses, TemplatesAreNamedAfterTheirBossesInArrivalOrderAndOnlyTheSpearmanIsFinal) {
    const auto list = content::Map2BossTemplates();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, "Bomber");
    EXPECT_EQ(list[1]->name, "Knight");
    EXPECT_EQ(list[2]->name, "Spearman");
    EXPECT_FALSE(content::BomberInfo().isBossFinal);
    EXPECT_FALSE(content::KnightInfo().isBossFinal);
    EXPECT_TRUE(content::SpearmanInfo().isBossFinal);
    EXPECT_EQ(SpawnBoss<Spearman>(2, Vec3(0, 0, 6))->monsterType, MonsterType::Boss);
}

// The first throw comes a full countdown after the character is first in reach, the next 7 s
// later; out of reach the countdown stands still.
TEST_F(Map2Bosses, BomberCountsDownOnlyInReachThenThrowsEverySevenSeconds) {
    PlaceCharacter(Vec3(0, 0, 20));
    Bomber* boss = SpawnBoss<Bomber>(0, Vec3(0));
    boss->enemyController->Stop(true);  // it stays put: only the character moves in and out
    const float countdown = content::BomberInfo().attackCountdown;
    EXPECT_FLOAT_EQ(boss->attackRate, countdown);
    Seconds(2);
    EXPECT_FLOAT_EQ(boss->attackRate, countdown);

    PlaceCharacter(Vec3(0, 0, 8));
    Seconds(countdown - 0.1f);
    EXPECT_EQ(BombsInFlight(), 0);
    EXPECT_GT(boss->attackRate, 0);
    Seconds(0.2f);
    EXPECT_NEAR(boss->attackRate, Bomber::kThrowInterval, 0.2f);
    Seconds(0.7f);  // the clip lets the bomb go
    EXPECT_EQ(BombsInFlight(), 1);

    PlaceCharacter(Vec3(0, 0, 20));
    Seconds(10);
    EXPECT_GT(boss->attackRate, Bomber::kThrowInterval - 1.2f);
    PlaceCharacter(Vec3(0, 0, 8));
    Seconds(boss->attackRate + 0.1f);
    EXPECT_GT(boss->attackRate, Bomber::kThrowInterval - 0.2f);
}

// Each bomb shows its landing marker and disc where it will come down; it blows up there with
// its effect, and hurts the character only if the character stands on the disc.
TEST_F(Map2Bosses, BomberBombBlowsUpWhereItLandsAndHurtsOnlyOnTheDisc) {
    PlaceCharacter(Vec3(0, 0, 8));
    Bomber* boss = SpawnBoss<Bomber>(0, Vec3(0));
    boss->enemyController->Stop(true);
    boss->attackRate = 1000;
    auto* thrower = boss->GetComponentInChildren<AnimSkillBomber>();
    ASSERT_TRUE(thrower && thrower->landWarning);
    int hurt = 0, missed = 0;
    for (int i = 0; i < 8; ++i) {
        // Half the throws the character walks off before the bomb comes down.
        PlaceCharacter(Vec3(0, 0, 8), i % 2 ? Vec3(0, 0, 1) : Vec3(1, 0, 0));
        Heal();
        const int bursts = ActiveCount("Bom");
        thrower->StartSkill();
        EXPECT_TRUE(thrower->landWarning->isPlaying());
        EXPECT_EQ(ActiveCount("skillTron") > 0, true);
        const Vec3 target = thrower->lastTarget;
        if (i % 4 == 3) PlaceCharacter(Vec3(6, 0, 8));
        Seconds(1.3f);
        EXPECT_EQ(BombsInFlight(), 0) << "throw " << i;
        Vec3 d = Body()->position() - target;
        d.y = 0;
        const bool onDisc = glm::length(d) <= BomberSkill::kBlastRadius;
        // The lead is drawn: a bomb may strike the character's body on its way down, which
        // hurts by the hit and ends it there without a blast. Every other one blows up.
        const bool blew = ActiveCount("Bom") >= std::min(bursts + 1, 10);
        if (blew)
            EXPECT_EQ(Health() < 100000, onDisc) << "throw " << i << " landed " << glm::length(d) << " away";
        else
            EXPECT_LT(Health(), 100000) << "throw " << i << ": no blast, so it must have struck the body";
        if (Health() < 100000) {
            EXPECT_FLOAT_EQ(100000 - Health(), 2 * boss->damage);
            ++hurt;
        } else {
            ++missed;
        }
        thrower->EndSkill();
    }
    EXPECT_GT(hurt, 0);
    EXPECT_GT(missed, 0);
}

// The shield is up for the first 5 s and for 5 s of every 15 after; a hit on it shows nothing.
TEST_F(Map2Bosses, KnightShieldCyclesAndIgnoresHits) {
    PlaceCharacter(Vec3(0, 0, 20));
    Knight* boss = SpawnBoss<Knight>(1, Vec3(0));
    boss->enemyController->Stop(true);
    ASSERT_TRUE(boss->IsShieldOn);
    boss->UpdateHealth(100);
    EXPECT_FLOAT_EQ(boss->currentHealth, boss->maxHealthBase);
    EXPECT_TRUE(ShownNumbers("DamageText").empty());
    struct Probe {
        float at;
        bool on;
    };
    float t = 0;  // since the knight came
    for (Probe p :
         {Probe{4.8f, true}, {5.2f, false}, {14.8f, false}, {15.2f, true}, {19.8f, true}, {20.2f, false}}) {
        for (; t < p.at; t += kStep) Frames(1);
        EXPECT_EQ(boss->IsShieldOn, p.on)
            << "at " << p.at << " clock " << e.time.time << " scale " << e.time.timeScale;
        EXPECT_EQ(boss->shieldBubble->activeSelf(), p.on);
    }
    boss->UpdateHealth(100);
    EXPECT_FLOAT_EQ(boss->currentHealth, boss->maxHealthBase - 100);
    EXPECT_EQ(ShownNumbers("DamageText").size(), 1u);
}

// Below half health, the next hit heals it to full before it lands; only once per life.
TEST_F(Map2Bosses, KnightHealsOncePerLife) {
    PlaceCharacter(Vec3(0, 0, 20));
    Knight* boss = SpawnBoss<Knight>(1, Vec3(0));
    boss->enemyController->Stop(true);
    boss->IsShieldOn = false;
    const float full = boss->maxHealthBase;
    boss->UpdateHealth(full * 0.5f);  // exactly half: no heal yet
    EXPECT_FLOAT_EQ(boss->currentHealth, full * 0.5f);
    boss->UpdateHealth(10);
    EXPECT_FLOAT_EQ(boss->currentHealth, full * 0.5f - 10);
    boss->UpdateHealth(10);
    EXPECT_TRUE(boss->IsRecoverFullHp);
    EXPECT_FLOAT_EQ(boss->currentHealth, full - 10);
    boss->UpdateHealth(full * 0.6f);
    boss->UpdateHealth(10);
    EXPECT_FLOAT_EQ(boss->currentHealth, full - 10 - full * 0.6f - 10);
    boss->UpdateHealth(full);
    EXPECT_TRUE(boss->isDead);
}

// Its reach is 6 whatever its asset says; each slash holds it (flag only) for 2 s.
TEST_F(Map2Bosses, KnightSlashesInReachSixAndHoldsTwoSeconds) {
    PlaceCharacter(Vec3(0, 0, 7));
    Knight* boss = SpawnBoss<Knight>(1, Vec3(0));
    boss->enemyController->Stop(true);
    boss->enemyController->Stop(false);
    boss->enemyController->SetIsStop(true);  // standing still, simulated
    boss->rangeAttack = 100;
    Seconds(1);
    EXPECT_FLOAT_EQ(boss->attackRate, 0);
    boss->enemyController->SetIsStop(false);
    PlaceCharacter(Vec3(0, 0, 5.5f));
    Body()->SetPosition(Vec3(0, 0, 5.5f));
    Frames(1);
    EXPECT_NEAR(boss->attackRate, Knight::kSlashInterval, 0.05f);
    EXPECT_TRUE(boss->fxLine->isPlaying());
    EXPECT_TRUE(boss->enemyController->IsStop());
    EXPECT_FALSE(boss->enemyController->rb->isKinematic());
    Seconds(1.9f);
    EXPECT_TRUE(boss->enemyController->IsStop());
    Seconds(0.2f);
    EXPECT_FALSE(boss->enemyController->IsStop());
}

// With the dash and the leap both ready it dashes; the leap then waits 3 s more, counted only
// once the dash is over.
TEST_F(Map2Bosses, SpearmanDashWinsOverLeapAndPushesIt) {
    PlaceCharacter(Vec3(0, 0, 8));
    Spearman* boss = SpawnBoss<Spearman>(2, Vec3(0));
    boss->rushCooldown = 0;
    boss->jumpCooldown = 0;
    boss->spearRainCooldown = 100;
    Frames(1);
    EXPECT_TRUE(boss->isSkilling);
    EXPECT_FLOAT_EQ(boss->rushCooldown, Spearman::kRushCooldown);
    const float leap = boss->jumpCooldown;
    EXPECT_NEAR(leap, Spearman::kPush, 0.05f);
    EXPECT_NEAR(boss->spearRainCooldown, 100 + Spearman::kPush, 0.05f);
    EXPECT_TRUE(boss->fxLine->isPlaying());

    // The dash keeps the heading it had when it began, whatever the character does.
    Seconds(1.05f);
    EXPECT_TRUE(boss->isRushing);
    const Vec3 heading = boss->transform()->forward();
    PlaceCharacter(Vec3(9, 0, 0));
    Seconds(0.5f);
    EXPECT_GT(glm::dot(boss->transform()->forward(), heading), 0.999f);
    EXPECT_FLOAT_EQ(boss->jumpCooldown, leap);  // standing still while it dashes
    Seconds(1.1f);
    EXPECT_FALSE(boss->isSkilling);
    Seconds(leap - 0.2f);
    EXPECT_FALSE(boss->isSkilling);
    Seconds(0.4f);
    EXPECT_TRUE(boss->isSkilling);
    EXPECT_NEAR(boss->jumpCooldown, Spearman::kJumpCooldown + Spearman::kPush, 0.05f);
}

// A rain drops 60 spears in 20 rows, each starting 20 above its point and flung at the
// character; the first spear ends the skill state; spears in the ground stick and stop hurting.
TEST_F(Map2Bosses, SpearmanRainDropsSixtySpearsThatStickInTheGround) {
    PlaceCharacter(Vec3(0, 0, 12));
    Spearman* boss = SpawnBoss<Spearman>(2, Vec3(0));
    boss->rushCooldown = boss->jumpCooldown = 100;
    boss->spearRainCooldown = 0;
    Frames(1);
    EXPECT_TRUE(boss->isSkilling);
    EXPECT_FLOAT_EQ(boss->spearRainCooldown, Spearman::kRainCooldown);
    EXPECT_TRUE(boss->fxRainLine->isPlaying());
    EXPECT_TRUE(boss->enemyController->IsStop());
    while (boss->spearsDropped == 0) Frames(1);
    EXPECT_EQ(boss->spearsDropped, 3);
    EXPECT_FALSE(boss->isSkilling);
    EXPECT_FALSE(boss->SpearObSkin->activeSelf());
    const float bodyY = boss->GetPosition().y;
    for (SpearSkill* s : Spears()) {
        EXPECT_NEAR(s->transform()->position().y, bodyY + SpearSkill::kDropHeight, 0.5f);
        const Vec3 towards = glm::normalize(Body()->position() - s->transform()->position());
        EXPECT_GT(glm::dot(glm::normalize(s->rb->velocity()), towards), 0.95f);
    }
    Seconds(1.3f);
    EXPECT_EQ(boss->spearsDropped, 60);
    EXPECT_FALSE(boss->SpearObSkin->activeSelf());
    Seconds(0.7f);
    EXPECT_TRUE(boss->SpearObSkin->activeSelf());
    Seconds(1.0f);
    int stuck = 0;
    for (SpearSkill* s : Spears())
        if (s->IsStuck()) {
            ++stuck;
            EXPECT_FALSE(s->col->enabled());
        }
    EXPECT_GT(stuck, 20);
    Seconds(SpearSkill::kLifetime);
    EXPECT_TRUE(Spears().empty());
}

// Each volley of the spear rain marks the line from where the character stood the way it faced
// when the volley began; turning afterwards does not turn the line, the next volley follows the
// new facing.
TEST_F(Map2Bosses, SpearEventVolleyAimsAlongTheFacingAtItsStart) {
    PlaceCharacter(Vec3(5, 0, 5), Vec3(0, 0, 1));
    GameObject* go = e.Instantiate(content::SpearEventTemplate());
    auto* hazard = go->GetComponent<SpearEvent>();
    Frames(1);
    const Vec3 q = hazard->transform()->position();
    EXPECT_NEAR(q.x, 5, 0.01f);
    EXPECT_TRUE(hazard->fxLine->isPlaying());
    PlaceCharacter(Vec3(5, 0, 5), Vec3(1, 0, 0));
    Seconds(1.5f + 0.6f);
    EXPECT_GT(glm::dot(hazard->transform()->forward(), Vec3(0, 0, 1)), 0.999f);
    ASSERT_GT(hazard->spearsDropped, 20);
    for (SpearSkill* s : Spears()) {
        EXPECT_NEAR(s->transform()->position().x, q.x, 1.6f);
        EXPECT_GT(s->transform()->position().z, q.z - 0.5f);
        EXPECT_FLOAT_EQ(s->Damage, SpearEvent::kDamage);
    }
    Seconds(1.2f);
    EXPECT_EQ(hazard->spearsDropped, 60);
    Seconds(0.3f);
    EXPECT_GT(glm::dot(hazard->transform()->forward(), Vec3(1, 0, 0)), 0.999f);
    // Waits end on whole physics steps, so a volley takes a little over its 3.15 s here.
    Seconds(3.4f * 9);
    EXPECT_EQ(hazard->spearsDropped, 60 * SpearEvent::kVolleys);
    Seconds(5);
    EXPECT_EQ(hazard->spearsDropped, 60 * SpearEvent::kVolleys);
}

// A death in the middle of a dash leaves its flags as they are; a living boss switched off and
// on again (as a boss left far behind is brought back) starts its cycle afresh: the Spearman
// dashes again, the Knight's shield comes down again.
TEST_F(Map2Bosses, FlagsAfterADeathOrARecallMidSequence) {
    PlaceCharacter(Vec3(0, 0, 8));
    Spearman* dying = SpawnBoss<Spearman>(2, Vec3(0));
    dying->rushCooldown = 0;
    Frames(1);
    ASSERT_TRUE(dying->isSkilling);
    dying->UpdateHealth(1e7f);
    Seconds(2.5f);
    EXPECT_FALSE(dying->gameObject->activeSelf());
    EXPECT_TRUE(dying->isSkilling);
    EXPECT_TRUE(dying->isRushing);

    Spearman* boss = SpawnBoss<Spearman>(2, Vec3(0));
    boss->rushCooldown = 0;
    Seconds(1.5f);
    ASSERT_TRUE(boss->isRushing);
    boss->gameObject->SetActive(false);
    boss->gameObject->SetActive(true);
    EXPECT_FALSE(boss->isRushing);
    EXPECT_FALSE(boss->isSkilling);
    EXPECT_TRUE(boss->SpearObSkin->activeSelf());
    boss->gameObject->SetActive(false);

    PlaceCharacter(Vec3(0, 0, 20));
    Knight* knight = SpawnBoss<Knight>(1, Vec3(0));
    knight->enemyController->Stop(true);
    Seconds(2);
    knight->gameObject->SetActive(false);
    knight->gameObject->SetActive(true);
    knight->enemyController->Stop(true);
    Seconds(5.2f);
    EXPECT_FALSE(knight->IsShieldOn);
}

// A mini-boss's death ends the event waves that are running (its own among them).
TEST_F(Map2Bosses, BomberDeathStopsTheEventWaves) {
    SpawnEventWave* runner = nullptr;
    {
        engine::Engine::ConstructionScope scope(e);
        runner = waves->gameObject->AddComponent<SpawnEventWave>();
        waves->spawnEvent = runner;
    }
    PlaceCharacter(Vec3(0, 0, 20));
    Bomber* boss = SpawnBoss<Bomber>(0, Vec3(0));
    auto wave = []() -> engine::Sequence { co_await engine::WaitForSeconds(100); };
    runner->bombRainWave = runner->StartCoroutine(wave());
    Frames(2);
    ASSERT_TRUE(e.sequences.IsRunning(runner->bombRainWave));
    const engine::SequenceHandle running = runner->bombRainWave;
    boss->UpdateHealth(1e7f);
    EXPECT_FALSE(e.sequences.IsRunning(running));
}

// The final boss opens the HUD's boss bar, which empties as it loses health.
TEST_F(Map2Bosses, SpearmanFeedsTheHudBossBar) {
    UIGamePlay* hud = nullptr;
    {
        engine::Engine::ConstructionScope scope(e);
        hud = e.CreateGameObject("HUD")->AddComponent<UIGamePlay>();
        hud->HPBoss = e.CreateGameObject("HPBoss", hud->transform());
        hud->HPBoss->SetActive(false);
        hud->HpBossImg = e.CreateGameObject("Fill", &hud->HPBoss->transform)->AddComponent<engine::Image>();
    }
    PlaceCharacter(Vec3(0, 0, 20));
    Spearman* boss = SpawnBoss<Spearman>(2, Vec3(0));
    EXPECT_TRUE(hud->HPBoss->activeSelf());
    EXPECT_FLOAT_EQ(hud->HpBossImg->fillAmount, 1);
    boss->UpdateHealth(boss->maxHealthBase / 4);
    EXPECT_FLOAT_EQ(hud->HpBossImg->fillAmount, 0.75f);
}

// The Spearman lets the spear rain loose 10 s after it arrives, and it ends with the boss; its
// landing shock lives 2 s.
TEST_F(Map2Bosses, SpearmanLetsTheSpearRainLooseAndEndsItWhenItDies) {
    PlaceCharacter(Vec3(0, 0, 20));
    Spearman* boss = SpawnBoss<Spearman>(2, Vec3(0));
    boss->enemyController->Stop(true);
    boss->rushCooldown = boss->jumpCooldown = boss->spearRainCooldown = 1000;
    // The landing's shock lives 2 s from each showing.
    GameObject* shock = boss->SkillJumpAttack->gameObject;
    shock->SetActive(true);
    Seconds(JumpPunchSkill::kLifetime - 0.1f);
    EXPECT_TRUE(shock->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(shock->activeSelf());
    Seconds(Spearman::kSpearEventDelay - 0.2f - JumpPunchSkill::kLifetime - 0.1f);
    EXPECT_FALSE(boss->spearEventOb);
    Seconds(0.4f);
    ASSERT_TRUE(boss->spearEventOb);
    EXPECT_TRUE(boss->spearEventOb->activeSelf());
    boss->UpdateHealth(1e7f);
    EXPECT_FALSE(boss->spearEventOb->activeSelf());
}

// Every attack of the three bosses fires and hurts a character that stands in it.
TEST_F(Map2Bosses, EveryAttackFiresAndHurtsTheCharacter) {
    {
        PlaceCharacter(Vec3(0, 0, 6), Vec3(0, 0, -1));
        Bomber* bomber = SpawnBoss<Bomber>(0, Vec3(0));
        bomber->enemyController->Stop(true);
        bomber->attackRate = 0.01f;
        // The character keeps standing where the bomb was aimed.
        auto* thrower = bomber->GetComponentInChildren<AnimSkillBomber>();
        for (int i = 0; i < 60 && BombsInFlight() == 0; ++i) Frames(1);
        ASSERT_EQ(BombsInFlight(), 1);
        Body()->SetPosition(Vec3(thrower->lastTarget.x, 0, thrower->lastTarget.z));
        Seconds(1.2f);
        EXPECT_FLOAT_EQ(100000 - Health(), 2 * bomber->damage) << "bomb";
        bomber->gameObject->SetActive(false);
    }
    {
        PlaceCharacter(Vec3(0, 0, 2.5f), Vec3(0, 0, -1));
        Knight* knight = SpawnBoss<Knight>(1, Vec3(0));
        knight->enemyController->Stop(true);
        Seconds(1.2f);
        EXPECT_LE(Health(), 100000 - knight->damage) << "sword";
        knight->gameObject->SetActive(false);
    }
    {
        PlaceCharacter(Vec3(0, 0, 8), Vec3(0, 0, -1));
        Spearman* boss = SpawnBoss<Spearman>(2, Vec3(0));
        boss->spearEvent = nullptr;
        boss->rushCooldown = 0;
        boss->jumpCooldown = boss->spearRainCooldown = 100;
        Seconds(2.6f);
        EXPECT_LT(Health(), 100000) << "dash";

        Heal();
        boss->transform()->SetPosition(Vec3(0));
        boss->transform()->LookAt(Vec3(0, 0, 1));
        PlaceCharacter(Vec3(0, 0, 5), Vec3(0, 0, -1));
        boss->jumpCooldown = 0;
        boss->rushCooldown = 100;
        int hits = 0;
        float before = Health();
        for (int i = 0; i < 200; ++i) {
            Frames(1);
            // The character keeps to where the boss comes down.
            if (boss->SkillJumpAttack->gameObject->activeSelf()) {
                const Vec3 p = boss->transform()->position();
                Body()->SetPosition(Vec3(p.x, 0, p.z + 1));
            }
            if (Health() < before) ++hits, before = Health();
        }
        EXPECT_GE(hits, 1) << "leap";

        Heal();
        PlaceCharacter(boss->transform()->position() + Vec3(0, 0, 6), Vec3(0, 0, -1));
        boss->jumpCooldown = 100;
        boss->spearRainCooldown = 0;
        Seconds(2.5f);
        EXPECT_LT(Health(), 100000) << "spear rain";
        boss->gameObject->SetActive(false);
    }
    {
        Heal();
        PlaceCharacter(Vec3(20, 0, 20), Vec3(0, 0, 1));
        e.Instantiate(content::SpearEventTemplate());
        Seconds(2.6f);
        EXPECT_LE(Health(), 100000 - SpearEvent::kDamage) << "spear-rain hazard";
    }
}

}  // namespace
}  // namespace enemytest
