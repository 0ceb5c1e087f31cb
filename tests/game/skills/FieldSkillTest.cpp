#include <cmath>
#include <glm/geometric.hpp>

#include "SkillFixture.h"
#include "engine/audio/AudioPlayer.h"
#include "game/content/AreaSkillTemplates.h"
#include "game/content/SoundBank.h"
#include "game/core/CameraFollowTarget.h"
#include "game/enemies/EnemyController.h"
#include "game/shell/AudioManager.h"
#include "game/skills/BlackHole.h"
#include "game/skills/Cyclone.h"
#include "game/skills/FootFire.h"
#include "game/skills/M_BlackHole.h"
#include "game/skills/M_Cyclone.h"
#include "game/skills/M_FootFire.h"
#include "game/skills/M_Shield.h"
#include "game/skills/M_Snowstorm.h"
#include "game/skills/M_WhirlingBlade.h"
#include "game/skills/SkillLevelLook.h"
#include "game/skills/Snowstorm.h"
#include "game/skills/WhirlingBlade.h"

using namespace skilltest;

namespace {

// The shield, the snow field, the magic hand, the fire walk, the tornado and the black hole, on
// the real character with the run's pools, and an audio manager so their sounds can be heard.
class FieldSkillTest : public SkillFixture {
protected:
    FieldSkillTest() {
        engine::Engine::ConstructionScope scope(e);
        audio = e.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        audio->audioClips = content::SoundBank::Clips();
    }
    bool Playing(soundType s) const { return audio->soundDictionary.at(s)->isPlaying(); }
    static bool Ragdolled(const EnemyBase* enemy) {
        return !enemy->enemyBodyCollider->ListRbPart.front()->isKinematic();
    }
    // An enemy that stays where it is put but is still a simulated body, as a chasing one is: the
    // tornado only meets such bodies, and only they can be pulled.
    EnemyBase* Standing(MonsterType type, const Vec3& at) {
        EnemyBase* enemy = Spawn(type, at, true);
        enemy->currentMovementSpeed = 0;
        enemy->movementSpeedBase = 0;
        return enemy;
    }
    // The only hit object of the key that is out, or null.
    template <class T>
    T* Out(const char* key) const {
        auto hits = ActiveHits(key);
        return hits.size() == 1 ? hits[0]->GetComponent<T>() : nullptr;
    }
    // Stops the skill's cycle after its first firing, so a test sees one firing only.
    void Hold(SkillBase* manager) { manager->IsStartSkill = false; }

    AudioManager* audio = nullptr;
};

}  // namespace

// ---- what one firing puts out, level by level ----

TEST_F(FieldSkillTest, EachFiringPutsOutWhatItsLevelSays) {
    struct Case {
        SkillName name;
        const char* key;
        int level;
        int out;
    } cases[] = {
        {SkillName::Cyclone, "Cyclone", 1, 1},
        {SkillName::Cyclone, "Cyclone", 3, 2},
        {SkillName::Cyclone, "Cyclone", 5, 3},
        {SkillName::BlackHole, "BlackHole", 2, 1},
        {SkillName::BlackHole, "BlackHole", 3, 2},
        {SkillName::BlackHole, "BlackHole", 5, 2},
        {SkillName::WhirlingBlade, "WhirlingBlade", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " level " + std::to_string(c.level));
        SkillRef record = OpenTo(c.name, c.level);
        SkillBase* manager = nullptr;
        for (SkillBase* m : controller->listSkills)
            if (m->skillName == c.name) manager = m;
        ASSERT_NE(manager, nullptr);
        manager->currentTimeCooldown = 0;
        Frames(1);
        EXPECT_EQ(static_cast<int>(ActiveHits(c.key).size()), c.out);
        EXPECT_FLOAT_EQ(manager->timeCooldown, record->cooldownTime);
        for (GameObject* hit : ActiveHits(c.key)) {
            EXPECT_FLOAT_EQ(hit->GetComponent<SkillDamage>()->Damage, record->damage);
            EXPECT_EQ(hit->GetComponent<SkillLevelLook>()->shownLevel, c.level);
            hit->SetActive(false);
        }
    }
}

TEST_F(FieldSkillTest, AStrongerLevelShowsMoreOfItsLook) {
    // Parts that only higher levels show, brighter glows and thicker effects.
    SkillRef level1 = OpenTo(SkillName::BlackHole, 1);
    Frames(1);
    SkillLevelLook* low = ActiveHits("BlackHole").at(0)->GetComponent<SkillLevelLook>();
    int shownLow = 0;
    for (const auto& p : low->parts) shownLow += p.part->activeSelf();
    const int specksLow = low->effects.at(0).effect->count;
    const float glowLow = low->glows.at(0).renderer->material.emissive.b;
    for (GameObject* hit : ActiveHits("BlackHole")) hit->SetActive(false);

    OpenTo(SkillName::BlackHole, 5);
    Manager<M_BlackHole>()->currentTimeCooldown = 0;
    Frames(1);
    SkillLevelLook* high = ActiveHits("BlackHole").at(0)->GetComponent<SkillLevelLook>();
    int shownHigh = 0;
    for (const auto& p : high->parts) shownHigh += p.part->activeSelf();
    EXPECT_EQ(shownLow, 0);
    EXPECT_EQ(shownHigh, static_cast<int>(high->parts.size()));
    EXPECT_GT(high->effects.at(0).effect->count, specksLow);
    EXPECT_GT(high->glows.at(0).renderer->material.emissive.b, glowLow);
}

// ---- Invincible ----

TEST_F(FieldSkillTest, TheShieldIgnoresEveryHitForItsDurationAndSparksWhereEnemiesRunIntoIt) {
    SkillRef level2 = OpenTo(SkillName::Shield, 2);
    auto* shield = Manager<M_Shield>();
    Frames(1);
    ASSERT_TRUE(character->IsShieldOn);
    EXPECT_FLOAT_EQ(character->ShieldReduce, level2->damage);
    EXPECT_TRUE(shield->fx->activeSelf());
    const float health = character->currentHealth;
    character->TakeDamage(40);
    EXPECT_FLOAT_EQ(character->currentHealth, health);

    // An enemy running into the shield: a spark on the shield side of it, and no push.
    auto sparksPlaying = [&] {
        int n = 0;
        for (const auto& fx : pool->poolFxDictionary[M_Shield::kImpactFx])
            n += fx && fx->activeSelf() && fx->GetComponent<engine::ParticleEffect>()->isPlaying();
        return n;
    };
    const int sparks = sparksPlaying();
    EnemyBase* enemy = Spawn(MonsterType::Farmer, {0, 0, 6});
    enemy->transform()->SetPosition({0, 0, 1.2f});
    Frames(2);
    EXPECT_EQ(sparksPlaying(), sparks + 1);
    EXPECT_NEAR(enemy->transform()->position().z, 1.2f, 1e-3f);
    // The enemy's own touch on the body hurts nothing either.
    EXPECT_FLOAT_EQ(character->currentHealth, health);

    // Level 2 holds 3 s; then hits land again and the sphere is off.
    Seconds(2.9f);
    EXPECT_TRUE(character->IsShieldOn);
    Seconds(0.2f);
    EXPECT_FALSE(character->IsShieldOn);
    EXPECT_FALSE(shield->fx->activeSelf());
    EXPECT_FALSE(shield->col->enabled());
    character->TakeDamage(40);
    EXPECT_FLOAT_EQ(character->currentHealth, health - 40);
}

// ---- Snowstorm ----

TEST_F(FieldSkillTest, TheSnowFieldHitsAndSlowsWhoWalksInThenBitesEveryThreeQuartersOfASecond) {
    EnemyBase* outside = Spawn(MonsterType::Farmer, {0, 0, 12});
    SkillRef level1 = OpenTo(SkillName::Snowstorm, 1);
    auto* manager = Manager<M_Snowstorm>();
    Frames(1);
    auto* snow = manager->SkillOb->gameObject->GetComponent<Snowstorm>();
    ASSERT_TRUE(snow->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(snow->TimeDelayDamage(), Snowstorm::kDamagePeriod);
    EXPECT_TRUE(snow->fx->gameObject->activeSelf());

    // It walks in at the field's edge.
    outside->transform()->SetPosition({0, 0, content::kSnowRadius - 0.2f});
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(outside), level1->damage);
    EXPECT_FLOAT_EQ(outside->currentMovementSpeed, 0.7f * outside->movementSpeedBase);
    // Staying: one more hit about every 0.75 s (3 s: four more).
    Seconds(3.1f);
    EXPECT_NEAR(Lost(outside) / level1->damage, 5, 0.01f);
    // The slow wears off after 4 s although it still stands in the snow.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(outside->currentMovementSpeed, outside->movementSpeedBase);
    // Level 1's field lasts 4 s.
    EXPECT_FALSE(snow->gameObject->activeSelf());
    EXPECT_FALSE(snow->fx->gameObject->activeSelf());
}

TEST_F(FieldSkillTest, AFieldFiredWhileTheLastIsUpLastsItsOwnFullTime) {
    OpenTo(SkillName::Snowstorm, 5);  // 6 s, fired again after 3 s with half the cooldown
    character->SkillCooldown = 0.5f;
    auto* manager = Manager<M_Snowstorm>();
    manager->currentTimeCooldown = 0;
    Frames(1);
    GameObject* field = manager->SkillOb->gameObject;
    Seconds(4.1f);  // refired at 4 s
    ASSERT_TRUE(field->activeSelf());
    Hold(manager);
    Seconds(5.8f);
    EXPECT_TRUE(field->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(field->activeSelf());
}

// ---- Magic hand ----

TEST_F(FieldSkillTest, AVortexNearThePlayerHitsEachEnemyOnceAsItWalksInAndGrowsWithTheLevel) {
    character->SkillRange = 0.2f;
    character->playerSelf->SetPosition({30, 0, 40});  // far from the world's origin
    Frames(1);
    SkillRef level4 = OpenTo(SkillName::WhirlingBlade, 4);
    auto* manager = Manager<M_WhirlingBlade>();
    Frames(1);
    Hold(manager);
    auto* vortex = Out<WhirlingBlade>("WhirlingBlade");
    ASSERT_NE(vortex, nullptr);
    EXPECT_EQ(manager->skillDamage, vortex);
    const Vec3 at = vortex->transform()->position();
    EXPECT_LE(glm::distance(Vec3(at.x, 0, at.z), Vec3(30, 0, 40)), 3.01f);
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_NEAR(vortex->transform()->localScale().x, 1 + 0.2f + M_WhirlingBlade::kGrowth * 4, 1e-4f);
    EXPECT_TRUE(Playing(soundType::spinhand));

    // It spins a full turn every half second: 72 degrees in 0.1 s.
    const engine::Quat before = vortex->transform()->rotation();
    Frames(5);
    EXPECT_NEAR(std::abs(glm::dot(vortex->transform()->rotation(), before)), std::cos(engine::math::kPi / 5),
                0.02f);

    EnemyBase* first = Spawn(MonsterType::ShieldBearer, at + Vec3(0, 0, 9));
    first->transform()->SetPosition(at + Vec3(0.5f, 0, 0));
    Seconds(2);
    EXPECT_FLOAT_EQ(Lost(first), level4->damage);
    EnemyBase* second = Spawn(MonsterType::ShieldBearer, at + Vec3(0, 0, 9));
    second->transform()->SetPosition(at + Vec3(-0.5f, 0, 0));
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(second), level4->damage);
    EXPECT_FLOAT_EQ(Lost(first), level4->damage);

    // 4 s of life, then the whirring stops with it.
    Seconds(1.76f);
    EXPECT_TRUE(vortex->gameObject->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(vortex->gameObject->activeSelf());
    EXPECT_FALSE(Playing(soundType::spinhand));
}

// ---- Fire Walk ----

TEST_F(FieldSkillTest, FireWalkDropsAPatchEveryFifthOfASecondAndEachBurnsForTheLevelsTime) {
    for (auto [exitTime, patches] : {std::pair{2.0f, 10}, {3.0f, 15}, {4.0f, 20}, {5.0f, 25}, {6.0f, 30}})
        EXPECT_EQ(M_FootFire::PatchCount(exitTime), patches) << exitTime;

    OpenTo(SkillName::FootFire, 5);  // 6 s
    auto* manager = Manager<M_FootFire>();
    Frames(1);
    Hold(manager);
    EXPECT_TRUE(manager->fx->activeSelf());
    // The character walks on; the patches lie where its feet were, on the ground.
    auto* body = character->playerSelf;
    size_t most = 0;
    float lastX = -1;
    for (int step = 0; step < 300 && manager->corTrail; ++step) {
        body->SetPosition(body->position() + Vec3(0.02f, 0, 0));
        Frames(1);
        auto patches = ActiveHits("FootFire");
        most = std::max(most, patches.size());
        for (GameObject* p : patches) {
            EXPECT_FLOAT_EQ(p->transform.position().y, 0);
            lastX = std::max(lastX, p->transform.position().x);
        }
    }
    EXPECT_FALSE(manager->fx->activeSelf());
    EXPECT_EQ(most, 30u);
    // The last patch was dropped at about 5.8 s and burns until about 11.8 s.
    Seconds(5.7f);
    EXPECT_GE(ActiveHits("FootFire").size(), 1u);
    Seconds(0.3f);
    EXPECT_TRUE(ActiveHits("FootFire").empty());
    EXPECT_GT(lastX, 5);
}

TEST_F(FieldSkillTest, APatchOnlyBurnsWhatStandsInIt) {
    OpenTo(SkillName::FootFire, 1);
    auto* manager = Manager<M_FootFire>();
    Frames(1);
    Hold(manager);
    // Stop the trail after its first patch, and bring two enemies into it.
    manager->StopCoroutine(manager->corTrail);
    auto* patch = Out<FootFire>("FootFire");
    ASSERT_NE(patch, nullptr);
    const Vec3 at = patch->transform()->position();
    EnemyBase* a = Spawn(MonsterType::ShieldBearer, at + Vec3(0, 0, 9));
    EnemyBase* b = Spawn(MonsterType::ShieldBearer, at + Vec3(0, 0, -9));
    a->transform()->SetPosition(at + Vec3(0.4f, 0, 0));
    b->transform()->SetPosition(at + Vec3(-0.4f, 0, 0));
    // Walking in alone does no harm.
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(a) + Lost(b), 0);
    // Standing in it: each about one hit per 0.26 s.
    Seconds(1.56f);
    EXPECT_NEAR(Lost(a) / 25, 6, 1);
    EXPECT_NEAR(Lost(b) / 25, 6, 1);
}

// ---- Tornado ----

TEST_F(FieldSkillTest, ATornadoThrowsUpWhatItRunsIntoTravelsAboutElevenUnitsAndBlowsApart) {
    SkillRef level1 = OpenTo(SkillName::Cyclone, 1);
    auto* manager = Manager<M_Cyclone>();
    // One tornado at a time with an enemy in its path: an ordinary kind is thrown up, a boss only
    // takes the hit.
    struct Case {
        MonsterType kind;
        bool thrown;
    } cases[] = {{MonsterType::Farmer, true}, {MonsterType::Boss, false}};
    Cyclone* tornado = nullptr;
    Vec3 start;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        manager->IsStartSkill = true;
        manager->currentTimeCooldown = 0;
        Frames(1);
        Hold(manager);
        tornado = nullptr;
        for (GameObject* t : ActiveHits("Cyclone"))
            if (!tornado || t->GetComponent<Cyclone>()->corDeactive) tornado = t->GetComponent<Cyclone>();
        ASSERT_NE(tornado, nullptr);
        EXPECT_TRUE(Playing(soundType::Tornado));
        start = tornado->transform()->position();
        EXPECT_NEAR(glm::distance(start, manager->transform()->position()), 0, 0.2f);
        const Vec3 dir = tornado->direction;
        EXPECT_FLOAT_EQ(dir.y, 0);
        EXPECT_NEAR(glm::length(dir), 1, 1e-4f);

        EnemyBase* enemy = Standing(MonsterType::Farmer, start + dir * 3.0f + Vec3(0, -1, 0));
        enemy->monsterType = c.kind;
        // It meets the enemies but passes through a running character, whose body it would shove.
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
        const int layer = tornado->gameObject->layer();
        EXPECT_TRUE(world.GetIgnoreLayerCollision(layer, character->playerSelf->gameObject->layer()));
        EXPECT_FALSE(world.GetIgnoreLayerCollision(layer, enemy->gameObject->layer()));
        Seconds(1.8f);
        EXPECT_FLOAT_EQ(Lost(enemy), level1->damage);
        EXPECT_EQ(Ragdolled(enemy), c.thrown);
        enemy->gameObject->SetActive(false);
    }

    // 5.5 s after it started: about 11 units on, and it bursts 2 units above where it ended.
    Seconds(3.6f);
    const Vec3 end = tornado->transform()->position();
    EXPECT_NEAR(glm::distance(end, start), 11, 0.3f);
    EXPECT_TRUE(tornado->gameObject->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(tornado->gameObject->activeSelf());
    EXPECT_EQ(tornado->fxDestroy->transform()->parent(), pool->poolParent);
    EXPECT_TRUE(tornado->fxDestroy->isPlaying());
    EXPECT_NEAR(tornado->fxDestroy->transform()->position().y, end.y + 2, 0.2f);
}

// ---- Black Hole ----

TEST_F(FieldSkillTest, ABlackHolePullsAndBurnsThoseInsideThenExplodes) {
    SkillRef level1 = OpenTo(SkillName::BlackHole, 1);
    auto* manager = Manager<M_BlackHole>();
    Frames(1);
    Hold(manager);
    auto* hole = Out<BlackHole>("BlackHole");
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(Playing(soundType::blackhole));
    const Vec3 at = hole->transform()->position();
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_LE(glm::length(Vec3(at.x, 0, at.z)), 3.01f);
    EXPECT_FLOAT_EQ(hole->damage2, level1->otherValue);
    EXPECT_TRUE(hole->fx->gameObject->activeSelf());

    // Moved aside to a clear spot, with an enemy and a boss inside and one enemy outside.
    const Vec3 centre(20, 1, 0);
    hole->transform()->SetPosition(centre);
    EnemyBase* pulled = Standing(MonsterType::Farmer, {20, 0, 2.5f});
    EnemyBase* boss = Standing(MonsterType::Farmer, {22.5f, 0, 0});
    boss->monsterType = MonsterType::Boss;
    EnemyBase* away = Standing(MonsterType::Farmer, {20, 0, -8});
    Seconds(0.5f);
    EXPECT_LT(pulled->transform()->position().z, 2.2f);
    EXPECT_NEAR(boss->transform()->position().x, 22.5f, 0.1f);
    EXPECT_NEAR(away->transform()->position().z, -8, 0.1f);
    EXPECT_GE(Lost(boss), level1->damage);
    EXPECT_FLOAT_EQ(Lost(away), 0);

    // At 5 s it bursts: the swirl goes, the camera shakes and the ticks deal the explosion.
    auto* camera = e.CreateGameObject("Camera")->AddComponent<CameraFollowTarget>();
    gc->mainCamera = camera;
    Seconds(4.4f);
    const float bossBefore = Lost(boss);
    EXPECT_TRUE(hole->fx->gameObject->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(hole->fx->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(hole->Damage, level1->otherValue);
    EXPECT_TRUE(hole->EndSkillFx->isPlaying());
    EXPECT_GT(camera->shakeDuration, 0);
    Seconds(0.5f);
    EXPECT_FALSE(hole->gameObject->activeSelf());
    const float explosion = Lost(boss) - bossBefore;
    EXPECT_GE(explosion, level1->otherValue);
    EXPECT_LE(explosion, 2 * level1->otherValue + level1->damage);
}

TEST(BlackHoleRules, ThePullFallsWithDistanceAndIsNothingAtTheCentre) {
    struct Case {
        float distance, acceleration;
    } cases[] = {{0, 0}, {1, 75}, {2.5f, 30}, {3, 25}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BlackHole::PullAcceleration(75, c.distance), c.acceleration);
    EXPECT_EQ(M_BlackHole::HoleCount(1), 1);
    EXPECT_EQ(M_BlackHole::HoleCount(2), 1);
    EXPECT_EQ(M_BlackHole::HoleCount(3), 2);
    EXPECT_EQ(M_BlackHole::HoleCount(5), 2);
}
