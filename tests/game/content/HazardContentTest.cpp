/*
 * Loads the real run and checks that its event-wave content is wired together: the runner's
 * templates, the components they carry and the landing ring in the effect pool. Templates are
 * instantiated and the live copies inspected, so a part missing from the content fails here and
 * not in the middle of a wave. Pointers that are used further on are asserted, which ends the test
 * before they are followed, while the other checks let it carry on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "game/content/HazardTemplates.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/ChickenBoom.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/ExploceEffect.h"
#include "game/waves/MuaBoom.h"
#include "game/waves/SlashEvent.h"
#include "game/waves/SpawnEventWave.h"
#include "game/waves/WarningMarker.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their suite name.
class HazardContentTest : public testsupport::GameFixture {};

}  // namespace

// The real run hands the event-wave runner its templates, each carrying the parts its rules use,
// and its effect pool the landing ring.
TEST_F(HazardContentTest, ARunsEventWavesHaveTheirTemplatesAndTheLandingRing) {
    // Has to come first, as the controller and pool instances below are expected to exist once the
    // run is loaded.
    LoadRun();
    WaveController* waves = WaveController::Instance();
    ASSERT_NE(waves, nullptr);
    SpawnEventWave* events = waves->SpawnEvent();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(waves->gameObject->GetComponent<SpawnEventWave>(), events);

    // The three slashing hazards share the SlashEvent component, so one set of checks covers them;
    // the trace names the template that failed.
    for (const engine::Template* t : {events->SlashEzOb, events->SlashOb2, events->Shuriken}) {
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->name);
        engine::GameObject* go = e.Instantiate(*t);
        auto* slash = go->GetComponent<SlashEvent>();
        ASSERT_NE(slash, nullptr);
        ASSERT_NE(slash->fxLine, nullptr);
        EXPECT_NE(slash->fxLine->GetComponent<WarningMarker>(), nullptr);
        ASSERT_NE(slash->bullet, nullptr);
        e.Step(1.0f / 60);  // the bullet's parts are made at its first start
        EXPECT_FALSE(slash->bullet->gameObject->GetComponentsInChildren<EnemySkillDamage>(true).empty());
    }

    ASSERT_NE(events->ChickenBoomOb, nullptr);
    engine::GameObject* bomb = e.Instantiate(*events->ChickenBoomOb);
    auto* chickenBoom = bomb->GetComponent<ChickenBoom>();
    ASSERT_NE(chickenBoom, nullptr);
    EXPECT_NE(chickenBoom->coll, nullptr);
    EXPECT_NE(chickenBoom->rb, nullptr);
    ASSERT_NE(chickenBoom->fxImpact, nullptr);
    EXPECT_NE(chickenBoom->fxImpact->GetComponent<ExploceEffect>(), nullptr);
    // The pointer checks would all pass on a bomb whose damage was left at zero.
    EXPECT_GT(chickenBoom->Damage, 0);

    ASSERT_NE(events->MuaBoomOb, nullptr);
    engine::GameObject* rain = e.Instantiate(*events->MuaBoomOb);
    auto* muaBoom = rain->GetComponent<MuaBoom>();
    ASSERT_NE(muaBoom, nullptr);
    ASSERT_NE(muaBoom->bom, nullptr);

    ObjectPool* pool = ObjectPool::Instance();
    // Looked up by the pool's own key, so renaming the effect in the content breaks this check.
    auto ring = pool->poolFxDictionary.find("skillTron");
    ASSERT_NE(ring, pool->poolFxDictionary.end());
    // Calling front on an empty container is undefined, so this must stop the test first.
    ASSERT_FALSE(ring->second.empty());
    EXPECT_NE(ring->second.front()->GetComponent<WarningMarker>(), nullptr);
}
