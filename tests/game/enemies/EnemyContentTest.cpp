/*
 * Spawns one enemy of each kind and checks that its template has the parts the enemy code relies
 * on: class, stats, body, ragdoll, animator and stand-up poses. The kinds are read from the
 * content tables, so a kind added there is tested without a change here, except for the number of
 * tags and the class it should have. A trace with the kind's name tells which one failed.
 */
#include <set>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "game/enemies/AnimGettingUp.h"
#include "game/enemies/AnimSkill.h"
#include "game/enemies/BarrelEnemy.h"
#include "game/enemies/CanvasHealth.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/NinjaEnemy.h"
#include "game/enemies/NormalEnemy.h"
#include "game/enemies/ShieldBearer.h"

using namespace enemytest;

namespace {

class EnemyContentTest : public EnemyFixture {};

// True only if the last event is the finish event and sits exactly at the clip's end. A missing
// clip or one without events gives false, so a stand-up that could not report its end fails the
// test.
bool EndsWithFinish(const engine::AnimationClip* clip) {
    if (!clip || clip->events.empty()) return false;
    const auto& last = clip->events.back();
    return last.name == content::kFinishGettingUpEvent && last.time == clip->length;
}

}  // namespace

// The scene contract every kind's template keeps, whatever its build.
TEST_F(EnemyContentTest, EveryKindIsACompleteEnemy) {
    // A set drops repeated tags, so a size of 17 means 17 different ones, however many records
    // there are.
    std::set<std::string> tags;
    for (const auto& record : content::EnemyPoolRecords()) {
        tags.insert(record.tag);
        EXPECT_GE(record.size, 1);
    }
    EXPECT_EQ(tags.size(), 17u);

    // Enemies stand in a row 2 units apart; from -16, the seventeenth is at x = 16.
    int x = -16;
    for (const EnemyScriptable* info : content::EnemyKinds()) {
        const MonsterType type = info->monsterType;
        SCOPED_TRACE(MonsterTypeName(type));
        // The pool is looked up by tag, so each kind's type name must be among the tags.
        EXPECT_TRUE(tags.count(MonsterTypeName(type)));
        EXPECT_NE(info->GemXp, nullptr);
        EXPECT_FALSE(info->isBossFinal);
        EnemyBase* enemy = Spawn(type, Vec3(static_cast<float>(x), 0, 15));
        x += 2;
        GameObject* go = enemy->gameObject;
        EXPECT_EQ(go->name, MonsterTypeName(type));
        // Three kinds have a class of their own and the others share NormalEnemy. A new kind with
        // its own class needs a case here, or the default check fails.
        switch (type) {
            case MonsterType::BarrelRoller:
                EXPECT_NE(dynamic_cast<BarrelEnemy*>(enemy), nullptr);
                break;
            case MonsterType::Ninja:
                EXPECT_NE(dynamic_cast<NinjaEnemy*>(enemy), nullptr);
                break;
            case MonsterType::ShieldBearer:
                EXPECT_NE(dynamic_cast<ShieldBearer*>(enemy), nullptr);
                break;
            default:
                EXPECT_NE(dynamic_cast<NormalEnemy*>(enemy), nullptr);
                break;
        }
        // Health and contact damage must come from the kind's own data, not from defaults in the
        // template.
        EXPECT_FLOAT_EQ(enemy->currentHealth, info->maxHealthBase);
        EXPECT_FLOAT_EQ(go->GetComponent<EnemyDamage>()->Damage, info->damage);

        ASSERT_NE(enemy->Body, nullptr);
        EXPECT_EQ(enemy->Body->gameObject->name, "Root_M");
        EXPECT_EQ(enemy->bodyPos, enemy->Body);
        ASSERT_NE(enemy->cCollider, nullptr);
        ASSERT_NE(enemy->ShadownOb, nullptr);
        EXPECT_EQ(enemy->ShadownOb->gameObject->name, "ShortShadow");
        // Checked both ways: a bar must be there if the kind has one, and the pointer must be null
        // if it has not.
        EXPECT_EQ(enemy->canvasHealth != nullptr, content::KindHasHealthBar(type));
        // Chickens have no skinned mesh, so code that uses skinnedMeshBody has to expect null for
        // them.
        if (type == MonsterType::Chicken) {
            EXPECT_EQ(enemy->skinnedMeshBody, nullptr);
        } else {
            ASSERT_NE(enemy->skinnedMeshBody, nullptr);
            EXPECT_EQ(enemy->skinnedMeshBody->gameObject->name, "Peasant");
        }

        auto* body = go->GetComponent<EnemyBodyCollider>();
        EXPECT_FALSE(body->ListRbPart.empty());
        for (engine::Rigidbody* part : body->ListRbPart) {
            // The hips are the root of the ragdoll and hang from nothing; the other parts each
            // need a joint, with projection on to pull them back when they drift apart.
            if (part->transform() == enemy->Body) continue;
            auto* joint = part->GetComponent<engine::CharacterJoint>();
            ASSERT_NE(joint, nullptr) << part->gameObject->name;
            EXPECT_TRUE(joint->enableProjection());
        }

        EnemyAnimator* anim = go->GetComponent<EnemyAnimator>();
        ASSERT_NE(anim->animator, nullptr);
        // The animator sits on the first child, so the order of the template's children matters.
        EXPECT_EQ(anim->animator->gameObject, go->transform.GetChild(0)->gameObject);
        EXPECT_NE(anim->animator->GetComponent<AnimGettingUp>(), nullptr);
        for (const char* state : {"Idle", "Run", "Attaking", "faceUp", "faceDown"})
            EXPECT_NE(anim->animator->FindState(state), nullptr) << state;
        // An id below 0 would mean that the animator has no such parameter, and the swing could
        // not be triggered.
        EXPECT_GE(anim->animator->ParameterId("Attaking"), 0);
        EXPECT_TRUE(EndsWithFinish(anim->animator->FindState("faceUp")->clip));
        EXPECT_TRUE(EndsWithFinish(anim->animator->FindState("faceDown")->clip));
        // The stand-up poses were taken from the clips: the hips lie low in both.
        ASSERT_EQ(anim->bones.front(), enemy->Body);
        // The poses are stored in the order of bones, so the front entry belongs to the hips
        // checked just above.
        EXPECT_LT(anim->faceUpstandUpBoneTransforms.front().Position.y, 0.5f);
        EXPECT_LT(anim->faceDownstandUpBoneTransforms.front().Position.y, 0.5f);
        // ...and sampling them left the enemy standing.
        EXPECT_GT(enemy->Body->localPosition().y, 0.4f);

        // An armed kind's swing switches its weapon on at the hit and off at its end.
        if (auto* swing = anim->animator->GetComponent<AnimSkill>()) {
            ASSERT_NE(swing->skillOb, nullptr);
            EXPECT_FALSE(swing->skillOb->activeSelf());
            EXPECT_EQ(swing->m_EnemyBase, enemy);
        }
    }
}
