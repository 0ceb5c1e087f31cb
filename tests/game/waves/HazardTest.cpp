/*
 * Drops single wave hazards into a small arena, steps the engine and checks where they appear, how
 * long they warn, how they move and what they cost the character. Most tests start a hazard
 * through Make and then read transforms, pool contents or health; others wire a hazard by hand to
 * control its parts. Time passes only through Frames and Seconds, so each wait is a checkpoint in
 * the hazard's schedule, and a changed duration in the game code shifts it. Position tests use a
 * bare target, damage tests the real character.
 */
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/content/HazardTemplates.h"
#include "game/core/CameraFollowTarget.h"
#include "game/enemies/BoomEnemy.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/waves/GaXoayEvent.h"
#include "game/waves/GroupEnemyEvent.h"
#include "game/waves/MuaBoom.h"
#include "game/waves/SlashEvent.h"
#include "game/waves/WarningMarker.h"

using namespace game;
using enemytest::EnemyFixture;
using engine::GameObject;
using engine::Vec3;

namespace {

// Heading in radians, 0 along +z and growing towards +x, so a forward of (1, 0, 0) gives pi/2. The
// arguments are x then z to match the sin-for-x, cos-for-z placement used in the ring test.
float Yaw(const engine::Transform* t) {
    const Vec3 f = t->forward();
    return std::atan2(f.x, f.z);
}

// Drops the height so that distances and directions are measured on the ground only.
Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0, v.z);
}

// A small arena with a camera rig over a bare target, or over the real character.
class HazardTest : public EnemyFixture {
protected:
    explicit HazardTest(bool realCharacter = false) : EnemyFixture({}, realCharacter) {
        engine::Engine::ConstructionScope scope(e);
        auto* rig = e.CreateGameObject("CameraRig");
        rig->transform.SetPosition(gc->currentCharacter->position() + Vec3(0, 12, -8.5f));
        camera = rig->AddComponent<CameraFollowTarget>();
        auto* cam = e.CreateGameObject("Main Camera", &rig->transform);
        camera->cam = cam->AddComponent<engine::Camera>();
        camera->camTransform = &cam->transform;
        camera->Target = gc->currentCharacter;
        gc->mainCamera = camera;
        // With the timeline off no wave starts by itself, so the hazard under test is the only one
        // in the arena.
        waves->playTimeline = false;
    }
    // Parents the hazard to the pools' parent, where the bomb rain test later looks for leftovers,
    // and switches it on whatever state the template left it in.
    GameObject* Make(const engine::Template& t) {
        GameObject* go = e.Instantiate(t, pool->poolParent);
        go->SetActive(true);
        return go;
    }
    CameraFollowTarget* camera = nullptr;
};

class HurtingHazardTest : public HazardTest {
protected:
    // Passing true brings in the real character; the bare target has no health to lose.
    HurtingHazardTest() : HazardTest(true) {}
};

}  // namespace

TEST_F(HazardTest, ASlashStartsOnASideOfTheSquareAroundTheCharacterFacingIt) {
    gc->currentCharacter->SetPosition(Vec3(6, 0, -4));
    GameObject* go = Make(content::SlashEzTemplate());
    std::set<int> sides;
    // Each switch-on must pick a new start at once, because no frame runs between SetActive and
    // the reads. The many rounds give the random choice room to reach all four sides.
    for (int i = 0; i < 200; ++i) {
        go->SetActive(false);
        go->SetActive(true);
        const Vec3 d = go->transform.position() - Vec3(6, 0, -4);
        EXPECT_FLOAT_EQ(go->transform.position().y, SlashEvent::kHeight);
        // The character stands at the centre of a square reaching 20 units each way. Along a side
        // the offset is a whole number from -20 to 19, so the +20 end is not drawn.
        const bool xSide = std::fabs(std::fabs(d.x) - 20) < 1e-3f && d.z >= -20 && d.z <= 19;
        const bool zSide = std::fabs(std::fabs(d.z) - 20) < 1e-3f && d.x >= -20 && d.x <= 19;
        ASSERT_TRUE(xSide || zSide) << d.x << ", " << d.z;
        EXPECT_EQ(d.x, std::round(d.x));
        EXPECT_EQ(d.z, std::round(d.z));
        // Numbers the sides 0 to 3 as +x, -x, +z, -z. A corner such as (20, -20) fits both tests
        // and is counted as an x side.
        sides.insert(xSide ? (d.x > 0 ? 0 : 1) : (d.z > 0 ? 2 : 3));
        // Upright, and looking at the character.
        EXPECT_NEAR(go->transform.up().y, 1, 1e-4f);
        EXPECT_NEAR(Yaw(&go->transform), std::atan2(-d.x, -d.z), 1e-3f);
    }
    EXPECT_EQ(sides.size(), 4u);
}

TEST_F(HazardTest, ASlashWarnsThenSweepsSeventyUnitsAndSweepsAgainWhenSwitchedOnAgain) {
    // Built here rather than from the event template, which ends itself after one sweep.
    GameObject* go = e.CreateGameObject("Slash");
    auto* slash = go->AddComponent<SlashEvent>();
    {
        engine::Engine::ConstructionScope scope(e);
        slash->fxLine = e.CreateGameObject("fxLine", &go->transform);
        slash->fxLine->AddComponent<WarningMarker>()->seconds = SlashEvent::kWarningSeconds;
        slash->fxLine->SetActive(false);
        slash->bullet = &e.CreateGameObject("Bullet", &go->transform)->transform;
        slash->bullet->SetLocalPosition(Vec3(0, 0.9f, 0));
        // Switched off once the marker and bullet are wired, so the switch-on below starts the
        // sweep with both in place.
        go->SetActive(false);
    }
    go->SetActive(true);
    ASSERT_NE(slash->fxLine, nullptr);
    ASSERT_NE(slash->bullet, nullptr);
    const float z0 = slash->bullet->localPosition().z;
    for (int sweep = 0; sweep < 2; ++sweep) {
        SCOPED_TRACE(sweep);
        const Vec3 start = go->transform.position();
        // Checkpoints of one sweep: at 1.4 s the warning still shows, at 1.6 s it is gone, at 5.6
        // s the bullet is more than 10 units along and at 9.8 s it has covered the full length.
        Seconds(1.4f);
        // The warning shows along the path while the bullet waits at the near end.
        EXPECT_TRUE(slash->fxLine->activeInHierarchy());
        EXPECT_FLOAT_EQ(slash->bullet->localPosition().z, z0);
        Seconds(0.2f);
        EXPECT_FALSE(slash->fxLine->activeSelf());
        Seconds(4);
        EXPECT_GT(slash->bullet->localPosition().z, z0 + 10);
        Seconds(4.2f);
        EXPECT_NEAR(slash->bullet->localPosition().z, z0 + SlashEvent::kSweepLength, 1e-3f);
        // The path runs through where the character stood.
        const Vec3 end = Flat(slash->bullet->position());
        const Vec3 toCharacter = Flat(gc->currentCharacter->position() - start);
        // The cross product of a unit direction with the vector to the character has the length of
        // the character's distance from the path's line, so this allows a miss of 0.01 units.
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(end - Flat(start)), toCharacter)), 0, 1e-2f);
        // Off and on again is what rearms the slash: the second round must repeat the same
        // schedule from a new start.
        go->SetActive(false);
        go->SetActive(true);
        if (sweep == 0) {
            EXPECT_NE(go->transform.position(), start);
        }
    }
}

TEST_F(HurtingHazardTest, ASlashCrossingTheCharacterHurtsItOnce) {
    Frames(2);
    const float full = character->currentHealth;
    Make(content::SlashEzTemplate());
    Seconds(11);
    // An exact match, so a second hit by the same slash would double the loss and fail.
    EXPECT_FLOAT_EQ(full - character->currentHealth, content::HazardDamages().slash);
}

TEST_F(HurtingHazardTest, TheSecondSlashIsAWallOfBladesThatHurtsOnceForEachBladeItTouches) {
    Frames(2);
    const float full = character->currentHealth;
    GameObject* go = Make(content::Slash2Template());
    Frames(1);
    auto* group = go->GetComponentInChildren<GroupEnemyEvent>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform()->childCount(), group->length);
    Seconds(11);
    const float lost = full - character->currentHealth;
    // The blades stand side by side, so the character may touch one or two of them; the bounds
    // accept either and reject a miss or a third hit.
    EXPECT_GE(lost, content::HazardDamages().slashWallBlade);
    EXPECT_LE(lost, 2 * content::HazardDamages().slashWallBlade);
}

TEST_F(HazardTest, ABombRainThrowsSevenBombsOnFreshPointsAroundTheCharacter) {
    // Static because a local struct's methods cannot use the test's ordinary locals. It outlives
    // the test body, hence the clear before use.
    static std::vector<std::pair<double, engine::Ref<GameObject>>> thrown;
    thrown.clear();
    struct Note : engine::Component {
        void OnEnable() override {
            thrown.push_back({engine().time.time, engine::Ref<GameObject>(gameObject)});
        }
    };
    static const engine::Template bomb{"TestBomb", [](engine::Transform* parent) {
                                           GameObject* go = engine::Engine::Current()->CreateGameObject(
                                               "TestBomb", parent);
                                           // Deliberately not 1: the check for scale 1 below then
                                           // proves that the rain resets the size of each bomb it
                                           // throws.
                                           go->transform.SetLocalScale(Vec3(3));
                                           go->AddComponent<EnemySkillDamage>();
                                           go->AddComponent<Note>();
                                           return go;
                                       }};
    static const engine::Template rain{"TestRain", [](engine::Transform* parent) {
                                           GameObject* go = engine::Engine::Current()->CreateGameObject(
                                               "TestRain", parent);
                                           // The rain keeps a pointer to the bomb template, which
                                           // is static and so outlives every rain built from it.
                                           go->AddComponent<MuaBoom>()->bom = &bomb;
                                           return go;
                                       }};
    gc->currentCharacter->SetPosition(Vec3(-10, 0, -30));
    Frames(1);
    // Puts the rig at its usual offset (0, 12, -8.5) from the moved character instead of waiting
    // for it to follow. The first bomb's start is measured from here: 15 units to the left of x =
    // -10 is -25.
    camera->transform()->SetPosition(Vec3(-10, 12, -38.5f));
    Make(rain);
    Frames(1);
    ASSERT_EQ(thrown.size(), 1u);
    const double first = thrown[0].first;
    EXPECT_NEAR(Flat(thrown[0].second->transform.position()).x, -25, 0.5f);  // from the rig's left
    Seconds(10);
    ASSERT_EQ(thrown.size(), 7u);
    // Seven throws leave six gaps, so 4.8 s from first to last means one throw every 0.8 s.
    EXPECT_NEAR(thrown.back().first - first, 4.8, 0.03);
    std::set<std::pair<float, float>> points;
    for (auto& [at, b] : thrown) {
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(b->GetComponent<EnemySkillDamage>()->Damage, MuaBoom::kBombDamage);
        EXPECT_EQ(b->transform.localScale(), Vec3(1));
        const Vec3 p = b->transform.position();
        EXPECT_FLOAT_EQ(p.y, 0);
        EXPECT_LE(glm::length(Flat(p) - Vec3(-10, 0, -30)), 4.001f);
        points.insert({p.x, p.z});
    }
    EXPECT_EQ(points.size(), 7u);
}

TEST_F(HazardTest, TheBombRainMarksEachLandingWithARingThatCountsDownTheFall) {
    Make(content::MuaBoomTemplate());
    Frames(1);
    EXPECT_EQ(ActiveCount("skillTron"), 1);
    auto it = pool->poolFxDictionary.find("skillTron");
    ASSERT_NE(it, pool->poolFxDictionary.end());
    // Found while only one ring is active, so the pointer stays on the first landing's ring after
    // later rings appear.
    WarningMarker* marker = nullptr;
    for (auto& r : it->second)
        if (r && r->activeSelf()) marker = r->GetComponent<WarningMarker>();
    ASSERT_NE(marker, nullptr);
    const float early = marker->fill->localScale().x;
    // Throws come 0.8 s apart, so by now the second ring is up and the third, due at 1.6 s, is
    // not. The first ring has to end within the next 0.6 s.
    Seconds(1.5f);
    EXPECT_GT(marker->fill->localScale().x, early);
    EXPECT_EQ(ActiveCount("skillTron"), 2);
    Seconds(0.6f);
    EXPECT_FALSE(marker->gameObject->activeSelf());
    // The rain and its bombs are gone once the last bomb has burst.
    Seconds(8);
    int left = 0;
    for (engine::Transform* c : pool->poolParent->children())
        left += c->gameObject->name == "MuaBoom" || c->gameObject->name == "RainBomb";
    EXPECT_EQ(left, 0);
    EXPECT_GE(ActiveCount("Bom"), 1);
}

TEST_F(HazardTest, TheChickenRingPlacesFourChickensAQuarterTurnApartAndRoamsAroundTheCharacter) {
    GameObject* go = Make(content::GaXoayTemplate());
    auto* ring = go->GetComponent<GaXoayEvent>();
    ASSERT_EQ(ring->chickens.size(), 4u);
    Frames(1);
    EXPECT_EQ(ring->quantity, 4);
    for (int i = 0; i < 4; ++i) {
        engine::Transform* c = ring->chickens[static_cast<size_t>(i)];
        EXPECT_TRUE(c->gameObject->activeSelf());
        // Chicken i stands 3 units out at 90 * i degrees: chicken 1 at (3, 0), chicken 2 at (0,
        // -3).
        const float placed = glm::radians(90.0f * i);
        EXPECT_NEAR(c->localPosition().x, 3 * std::sin(placed), 1e-4f) << i;
        EXPECT_NEAR(c->localPosition().z, 3 * std::cos(placed), 1e-4f) << i;
        const Vec3 f = c->localRotation() * engine::math::kForward;
        // Facing steps by 80 degrees, not 90: 80, 160, 240, 320. The remainder folds these into
        // the range atan2 returns, so 240 becomes -120 and 320 becomes -40.
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), std::remainder(80.0f * i + 80, 360.0f), 1e-2f) << i;
    }
    const Vec3 first = ring->targetPos;
    EXPECT_LE(glm::length(Flat(first)), 15.001f);
    const Vec3 facing = go->transform.forward();
    Seconds(3.1f);
    EXPECT_NE(ring->targetPos, first);
    EXPECT_GT(glm::length(go->transform.forward() - facing), 0.1f);  // it turns all the while
}

TEST_F(HazardTest, ALineOfCopiesPlacesItsCopiesOneUnitApartAndNoneForLengthZero) {
    static const engine::Template piece{"Piece", [](engine::Transform* parent) {
                                            return engine::Engine::Current()->CreateGameObject("Piece",
                                                                                               parent);
                                        }};
    for (int length : {0, 3}) {
        GameObject* go = e.CreateGameObject("Line");
        auto* group = go->AddComponent<GroupEnemyEvent>();
        group->ob = &piece;
        // Both fields must be set before the first frame, which makes the copies. Length 3 puts
        // them at x = 0, 1 and 2.
        group->length = length;
        Frames(1);
        ASSERT_EQ(go->transform.childCount(), length);
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(go->transform.GetChild(i)->localPosition(), Vec3(static_cast<float>(i), 0, 0));
    }
}
