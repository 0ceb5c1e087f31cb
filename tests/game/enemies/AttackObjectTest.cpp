/*
 * Tests what enemies attack with: a falling bomb that may carry chickens, a ring of children that
 * widens and narrows as it turns, and a trigger zone that deals damage. The bomb needs its
 * surroundings first: it starts from the camera's position, marks its target with a pooled effect
 * and takes its chickens from the enemy pool. The fixture therefore wires camera, pool and sounds
 * before a test calls Drop. The zone is tested in a fixture of its own, because it needs a
 * character that can lose health.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/content/HazardTemplates.h"
#include "game/content/SoundBank.h"
#include "game/core/CameraFollowTarget.h"
#include "game/enemies/ChickenBoom.h"
#include "game/enemies/ExploceEffect.h"
#include "game/enemies/GaQuay.h"
#include "game/shell/AudioManager.h"

using namespace game;
using enemytest::EnemyFixture;
using engine::GameObject;
using engine::Vec3;

namespace {

// The arena with a chicken pool, a camera rig behind a bare target and the sounds.
class ChickenBoomTest : public EnemyFixture {
protected:
    ChickenBoomTest() : EnemyFixture({{"Chicken", content::EnemyTemplate(MonsterType::Chicken), 3}}) {
        engine::Engine::ConstructionScope scope(e);
        // With the wave timeline off, the chickens counted in the tests are those a bomb released.
        waves->playTimeline = false;
        auto* rig = e.CreateGameObject("CameraRig");
        rig->transform.SetPosition(Vec3(0, 12, -8.5f));
        camera = rig->AddComponent<CameraFollowTarget>();
        auto* cam = e.CreateGameObject("Main Camera", &rig->transform);
        camera->cam = cam->AddComponent<engine::Camera>();
        camera->camTransform = &cam->transform;
        camera->Target = gc->currentCharacter;
        gc->mainCamera = camera;
        e.CreateGameObject("AudioManager")->AddComponent<AudioManager>()->audioClips =
            content::SoundBank::Clips();
    }
    ChickenBoom* Drop(bool chickens) {
        GameObject* go = nullptr;
        {
            engine::Engine::ConstructionScope scope(e);
            go = e.Instantiate(content::ChickenBoomTemplate(), pool->poolParent);
            // The flag is set before the scope closes, so the bomb is complete before a test steps
            // its first frame.
            go->GetComponent<ChickenBoom>()->IsHasChicken(chickens);
        }
        return go->GetComponent<ChickenBoom>();
    }
    int ActiveChickens() const {
        int n = 0;
        // The check on r skips entries whose object is gone; each active chicken adds 1.
        for (const auto& r : pool->poolEnemyDictionary.at("Chicken")) n += r && r->activeSelf();
        return n;
    }
    bool Playing(const std::string& clip) {
        // The null mixer keeps a list of the clips being played, so sounds can be checked without
        // an audio device.
        const auto clips = engine::AudioSystem::Get(e).nullMixer()->playingClips();
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
    CameraFollowTarget* camera = nullptr;
};

}  // namespace

TEST_F(ChickenBoomTest, ABombFallsFromTheSideOfTheViewOntoAMarkedPointAheadOfTheCharacter) {
    Frames(1);
    ChickenBoom* bomb = Drop(false);
    const Vec3 start = bomb->transform()->position();
    EXPECT_NEAR(glm::distance(start, camera->GetPos() + ChickenBoom::kStartFromCamera), 0, 0.05f);
    // 3 to 19 ahead (+z) and up to 3 aside on both axes.
    EXPECT_GE(bomb->target.z, 3);
    // The farthest point is 19 ahead plus 3 aside, 22 in all. On x only the aside part counts,
    // because the character faces +z.
    EXPECT_LE(bomb->target.z, 22);
    EXPECT_GE(bomb->target.x, 0);
    EXPECT_LE(bomb->target.x, 3);
    EXPECT_FLOAT_EQ(bomb->target.y, 0);
    ASSERT_EQ(ActiveCount("skillTron"), 1);
    for (const auto& r : pool->poolFxDictionary["skillTron"])
        if (r->activeSelf()) {
            EXPECT_NEAR(glm::distance(r->transform.position(), bomb->target + Vec3(0, 0.1f, 0)), 0, 1e-4f);
        }
    // A second later the bomb must still be in the air, which leaves the player time to see the
    // mark.
    Seconds(1);
    EXPECT_FALSE(bomb->landed);
}

// Landing is a physics contact with the ground: effect, sound and shake every time, chickens only
// when it carries them, and the bomb gone two seconds later.
TEST_F(ChickenBoomTest, ALandingBurstsShakesAndReleasesThreeChickensOnlyWhenItCarriesThem) {
    Frames(1);
    for (bool chickens : {false, true}) {
        SCOPED_TRACE(chickens ? "with chickens" : "without chickens");
        // Both counts are taken before the drop, so the checks below measure only what this bomb
        // adds.
        const size_t listed = waves->EnemyList.size();
        const int free = ActiveChickens();
        ChickenBoom* bomb = Drop(chickens);
        // Tells later whether the bomb still exists; the raw pointer must not be followed once it
        // has been destroyed.
        engine::Ref<GameObject> body(bomb->gameObject);
        Seconds(1.5f);
        ASSERT_FALSE(bomb->landed);
        // Steps one frame at a time, at most 50, to stop on the landing itself, before the shake
        // fades and the chickens move away.
        int steps = 0;
        while (!bomb->landed && steps++ < 50) Frames(1);
        ASSERT_TRUE(bomb->landed);
        EXPECT_TRUE(Playing("GaNo"));
        EXPECT_TRUE(bomb->fxImpact->gameObject->activeInHierarchy());
        EXPECT_FLOAT_EQ(camera->shakeAmount, 0.7f);
        EXPECT_GT(camera->shakeDuration, 0);
        EXPECT_TRUE(bomb->rb->isKinematic());
        // Only the meshes are switched off: the bomb object itself lives on for two seconds,
        // though the model can no longer be seen.
        for (auto* mesh :
             bomb->transform()->Find("Model")->gameObject->GetComponentsInChildren<engine::MeshRenderer>())
            EXPECT_FALSE(mesh->enabled());
        EXPECT_EQ(ActiveChickens() - free, chickens ? 3 : 0);
        EXPECT_EQ(waves->EnemyList.size() - listed, chickens ? 3u : 0u);
        // New enemies are appended to the list, so those from index listed onwards came out of
        // this bomb.
        for (size_t i = listed; i < waves->EnemyList.size(); ++i) {
            EXPECT_LE(
                glm::distance(waves->EnemyList[i]->position(), bomb->transform()->position() + Vec3(0, 1, 0)),
                2.5f);  // a step of falling since
        }
        // 1.9 s and then 2.1 s after landing put one check on each side of the bomb's remaining
        // life.
        Seconds(1.9f);
        EXPECT_TRUE(body);
        Seconds(0.2f);
        EXPECT_FALSE(body);
        // The pool was set up with three chickens, so those released are switched off before
        // another pass counts.
        for (auto& r : pool->poolEnemyDictionary["Chicken"])
            if (r) r->SetActive(false);
    }
}

TEST_F(ChickenBoomTest, ABombThatLandsBurstsOnceEvenIfItTouchesAgain) {
    Frames(1);
    ChickenBoom* bomb = Drop(true);
    // The bomb falls for more than 1.5 s and stays for two seconds after landing, so at 2.2 s it
    // is spent but still there to be touched.
    Seconds(2.2f);
    ASSERT_TRUE(bomb->landed);
    ASSERT_EQ(ActiveChickens(), 3);
    // The character's pickup sphere walks into the spent bomb.
    GameObject* sphere = e.CreateGameObject("PickupBox");
    // The layer matters: this is the one the bomb knows as the pickup sphere, and the touch must
    // not release chickens again.
    sphere->SetLayer(ChickenBoom::kPickupLayer);
    sphere->transform.SetPosition(bomb->transform()->position());
    sphere->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    sphere->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    Frames(3);
    EXPECT_EQ(ActiveChickens(), 3);
}

// The ring breathes from radius 1 to 5 at 0.01 a physics step while it spins.
TEST_F(ChickenBoomTest, TheBreathingRingTakesFourHundredStepsFromOneToFiveAndSpinsAndBlinks) {
    GameObject* go = e.CreateGameObject("GaQuay");
    std::vector<GameObject*> ga;
    {
        engine::Engine::ConstructionScope scope(e);
        // The children are created before the component, whose GaList has to hold all four.
        for (int i = 0; i < 4; ++i) ga.push_back(e.CreateGameObject("Ga", &go->transform));
        go->AddComponent<GaQuay>();
    }
    auto* ring = go->GetComponent<GaQuay>();
    ASSERT_EQ(ring->GaList.size(), 4u);
    Frames(50);  // one physics step a frame: a second, a quarter turn
    // After a quarter turn the forward axis lies along x; fabs accepts either direction of spin.
    EXPECT_NEAR(std::fabs(go->transform.forward().x), 1, 1e-3f);
    // 50 + 349 = 399 steps of 0.01 from radius 1 give 4.99, and the next step gives 5.
    Frames(349);
    EXPECT_NEAR(ring->dis, 4.99f, 1e-3f);
    EXPECT_GT(ring->val, 0);
    Frames(1);
    EXPECT_NEAR(ring->dis, 5, 1e-3f);
    // The children go to +x, -x, +z and -z in the order they were created, at a height of 0.7.
    const Vec3 expected[4] = {{5, 0.7f, 0}, {-5, 0.7f, 0}, {0, 0.7f, 5}, {0, 0.7f, -5}};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::distance(ga[i]->transform.localPosition(), expected[i]), 0, 1e-3f) << i;
    Frames(2);
    EXPECT_LT(ring->val, 0);  // past 5 it turns back
    Frames(398);
    // The way back starts slightly beyond 5, hence the wider tolerance at the inner end.
    EXPECT_NEAR(ring->dis, 1, 0.03f);

    // A chicken that struck is back at the next blink (20 s).
    ga[0]->SetActive(false);
    // The 800 frames so far make 16 s, so 4.1 s more passes the blink at 20 s.
    Seconds(4.1f);
    EXPECT_TRUE(ga[0]->activeSelf());
}

class ExplosionZoneTest : public EnemyFixture {
protected:
    ExplosionZoneTest() : EnemyFixture({}, true) { waves->playTimeline = false; }
};

TEST_F(ExplosionZoneTest, TheZoneHurtsOnEveryNewTouchButNotWhileTheTouchLasts) {
    Frames(2);
    // With the pickup sphere off, only the body can enter the zone, and one touch means one hit.
    character->transform()->Find("PickupBox")->gameObject->SetActive(false);
    const float full = character->currentHealth;
    GameObject* zone = e.CreateGameObject("Blast");
    const Vec3 at = gc->currentCharacter->position();
    zone->transform.SetPosition(at + Vec3(0, 1, 0));
    zone->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    zone->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    zone->AddComponent<ExploceEffect>()->damage = 6;
    Seconds(0.5f);
    // Half a second is 25 physics steps in contact, yet only a single hit of 6 is taken.
    EXPECT_FLOAT_EQ(full - character->currentHealth, 6);
    EXPECT_TRUE(zone->activeSelf());
    // Moving the zone 10 units away ends the touch. Its return is a new one, so the loss grows to
    // 6 + 6 = 12, with three frames each time for physics to notice.
    zone->transform.SetPosition(at + Vec3(10, 1, 0));
    Frames(3);
    zone->transform.SetPosition(at + Vec3(0, 1, 0));
    Frames(3);
    EXPECT_FLOAT_EQ(full - character->currentHealth, 12);
    // A new effect starts with a damage of 300; the 6 above was set for this test only.
    EXPECT_EQ(ExploceEffect().damage, 300);
}
