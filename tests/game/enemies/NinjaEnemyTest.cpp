#include <cmath>
#include <glm/geometric.hpp>
#include <map>

#include "EnemyFixture.h"
#include "game/enemies/NinjaEnemy.h"
#include "game/enemies/ShurikenNinja.h"

using namespace enemytest;

namespace {

// One pooled ninja and a bare target it throws at. Every shuriken thrown is remembered with the
// frame it first appeared in, even after it is gone again.
class NinjaEnemyTest : public EnemyFixture {
protected:
    NinjaEnemyTest() : EnemyFixture({{"Ninja", content::EnemyTemplate(MonsterType::Ninja), 1}}) {}

    NinjaEnemy* TakeOut(const Vec3& at) {
        GameObject* go = pool->SpawnEnemyFromPool("Ninja");
        if (!go) return nullptr;
        go->transform.SetPosition(at);
        go->SetActive(true);
        return go->GetComponent<NinjaEnemy>();
    }

    // Puts the target `d` away from the ninja's body, level with it, so reach reads plainly.
    void TargetAt(NinjaEnemy* ninja, float d) {
        const Vec3 body = ninja->GetPosition();
        gc->currentCharacter->SetPosition(body + Vec3(0, 0, d));
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            ++frame;
            for (engine::Transform* t : pool->poolParent->children())
                if (auto* s = t->gameObject->GetComponent<ShurikenNinja>(); s && t->gameObject->activeSelf())
                    if (thrownAt.emplace(t->gameObject->InstanceId(), frame).second)
                        lastThrown = t->gameObject;
        }
    }
    void StepSeconds(float s) { Step(static_cast<int>(s / kStep + 0.5f)); }
    int Thrown() const { return static_cast<int>(thrownAt.size()); }

    int frame = 0;
    std::map<uint64_t, int> thrownAt;
    GameObject* lastThrown = nullptr;
};

float Yaw(const Vec3& f) {
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST_F(NinjaEnemyTest, VolleysComeEveryTenSecondsOfTheCharacterInReach) {
    gc->currentCharacter->SetPosition(Vec3(0, 0, 50));
    NinjaEnemy* ninja = TakeOut(Vec3(0, 0, 0));
    ASSERT_NE(ninja, nullptr);
    Step();
    ninja->currentMovementSpeed = 0;
    const float reach = ninja->rangeAttack;
    TargetAt(ninja, reach + 1);
    StepSeconds(2);
    EXPECT_EQ(Thrown(), 0);

    // The first throw comes at the first step with the character in reach.
    TargetAt(ninja, reach - 1);
    Step();
    ASSERT_EQ(Thrown(), 1);
    GameObject* first = lastThrown;
    EXPECT_FLOAT_EQ(first->transform.localScale().x, 5);
    EXPECT_FLOAT_EQ(first->GetComponent<ShurikenNinja>()->Damage, ninja->damage);
    const Vec3 aim = glm::normalize(gc->currentCharacter->position() - ninja->GetPosition());

    // The character leaves at once; the volley goes on to its twentieth throw, 0.1 s apart.
    TargetAt(ninja, reach + 5);
    StepSeconds(2.5f);
    ASSERT_EQ(Thrown(), 20);
    std::vector<int> frames;
    for (const auto& [id, f] : thrownAt) frames.push_back(f);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 5) << i;
    // Every one flew at the character's side of the field; only its own heading was turned.
    const Vec3 flown = first->transform.position() - ninja->GetPosition();
    EXPECT_GT(glm::dot(glm::normalize(Vec3(flown.x, 0, flown.z)), Vec3(aim.x, 0, aim.z)), 0.999f);
    const float spread = Yaw(first->transform.forward()) - Yaw(aim);
    EXPECT_GE(spread, -20.01f);
    EXPECT_LE(spread, 19.01f);

    // Out of reach the countdown stands still, however long.
    StepSeconds(20);
    EXPECT_EQ(Thrown(), 20);
    // Back in reach it runs on from where it stood: 10 s in reach in all before the next volley.
    TargetAt(ninja, reach - 1);
    StepSeconds(9.8f);
    EXPECT_EQ(Thrown(), 20);
    StepSeconds(0.4f);
    EXPECT_GT(Thrown(), 20);
}

TEST_F(NinjaEnemyTest, ItWalksWhileItThrowsAndKeepsItsCountdownAcrossLives) {
    NinjaEnemy* ninja = TakeOut(Vec3(0, 0, 0));
    ASSERT_NE(ninja, nullptr);
    Step();
    TargetAt(ninja, ninja->rangeAttack - 0.5f);
    const Vec3 start = ninja->transform()->position();
    StepSeconds(1);
    EXPECT_GT(Thrown(), 5);
    EXPECT_FALSE(ninja->enemyController->isStop);
    EXPECT_GT(glm::distance(ninja->transform()->position(), start), 0.8f * ninja->movementSpeedBase);

    // Four seconds into its countdown it leaves the field and comes back from its pool.
    StepSeconds(3);
    ASSERT_EQ(Thrown(), 20);
    ninja->gameObject->SetActive(false);
    NinjaEnemy* again = TakeOut(Vec3(0, 0, 0));
    ASSERT_EQ(again, ninja);
    Step();
    again->currentMovementSpeed = 0;
    TargetAt(again, again->rangeAttack - 1);
    StepSeconds(5.7f);
    EXPECT_EQ(Thrown(), 20);
    StepSeconds(0.5f);
    EXPECT_GT(Thrown(), 20);

    // A ninja killed in mid-volley throws nothing more from the ground.
    again->GetComponent<EnemyBodyCollider>()->TakeDamage(again->maxHealthBase);
    const int atDeath = Thrown();
    EXPECT_LT(atDeath, 40);
    StepSeconds(1.5f);
    EXPECT_EQ(Thrown(), atDeath);
}
