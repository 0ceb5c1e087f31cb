#include <glm/geometric.hpp>

#include "CharacterFixture.h"
#include "engine/physics/Collider.h"
#include "game/player/AnimCharacterGettingUp.h"

using namespace game;
using playertest::CharacterFixture;

namespace {

class GetUpTest : public CharacterFixture {
protected:
    void SetUp() override {
        Build();
        Begin();
        getUp = character->playerSelf->gameObject->GetComponent<AnimCharacterGettingUp>();
        ASSERT_NE(getUp, nullptr);
        ASSERT_EQ(getUp->bones.size(), getUp->faceUpstandUpBoneTransforms.size());
    }

    // The body lying still at (3, y, 2) with its hips turned as given and one knee bent oddly,
    // as a fall would leave it; the stand-up then starts on the next physics step.
    void KnockDown(const engine::Quat& hips, float y) {
        getUp->AnimatorOn(false);
        getUp->RootBone->SetPosition({3, y, 2});
        getUp->RootBone->SetRotation(hips);
        character->playerSelf->Find("Knee_L")->SetLocalRotation(engine::math::Euler(70, 20, 0));
        getUp->EnableRagdoll();
        EXPECT_GE(getUp->TimeToWakeUp, 4);
        EXPECT_LE(getUp->TimeToWakeUp, 6);
        getUp->TimeToWakeUp = 0.001f;
    }
    // Exactly n physics steps, in frames short enough never to hold two.
    void Steps(int n) {
        const int64_t until = e.time.fixedStepCount + n;
        while (e.time.fixedStepCount < until) e.Step(0.005f);
    }

    AnimCharacterGettingUp* getUp = nullptr;
};

class RagdollRoundTripTest : public CharacterFixture {
protected:
    void SetUp() override {
        Build();
        Begin();
        body = character->bodyCollider;
    }
    void ExpectRagdoll(bool on) {
        EXPECT_EQ(body->animator->enabled(), !on);
        EXPECT_EQ(body->Rb->isKinematic(), on);
        EXPECT_EQ(body->bodyCollider->enabled(), !on);
        ASSERT_EQ(body->ListRbPart.size(), 11u);
        for (engine::Rigidbody* part : body->ListRbPart) {
            EXPECT_EQ(part->isKinematic(), !on) << part->gameObject->name;
            EXPECT_EQ(part->gameObject->GetComponent<engine::Collider>()->enabled(), on) << part->gameObject->name;
        }
    }
    CharacterBodyCollider* body = nullptr;
};

}  // namespace

TEST_F(GetUpTest, TheHipsDecideTheStandUpAndTheBodyStandsWhereTheyLie) {
    struct Case {
        const char* what;
        engine::Quat hips;
        bool faceUp;
        const char* state;
    } cases[] = {
        {"hips' up pointing down", engine::math::Euler(0, 0, 180), false, "faceDown"},
        {"hips' up pointing up", engine::math::Euler(0, 90, 0), true, "faceUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Vec3 right = c.hips * engine::math::kRight;
        KnockDown(c.hips, 0.6f);
        Steps(1);
        EXPECT_EQ(getUp->isFacingUp, c.faceUp);
        engine::Vec3 at = character->playerSelf->position();
        EXPECT_NEAR(at.x, 3, 1e-4f);
        EXPECT_NEAR(at.z, 2, 1e-4f);
        // The body now looks along the hips' right when face up, against it when face down.
        engine::Vec3 want = c.faceUp ? right : -right;
        EXPECT_LT(glm::distance(character->playerSelf->forward(), want), 1e-3f);
        // The hips kept their place in the world while the body moved under them (the blend has
        // taken its first small step since).
        EXPECT_LT(glm::distance(getUp->RootBone->position(), engine::Vec3(3, 0.6f, 2)), 0.02f);

        Steps(60);
        EXPECT_TRUE(getUp->animator->enabled());
        EXPECT_TRUE(getUp->animator->IsInState(c.state));
        EXPECT_TRUE(controller()->IsDead);
        getUp->getingUp = false;
        Steps(1);
    }
}

TEST_F(GetUpTest, HalfWayThroughTheBlendEveryBoneIsHalfWay) {
    KnockDown(engine::math::Euler(0, 0, 180), 0.6f);
    Steps(1);
    const std::vector<BoneTransform> fallen = getUp->ragdollBoneTransforms;
    const std::vector<BoneTransform>& standUp = getUp->GetStandUpBoneTransforms();
    Steps(24);
    ASSERT_NEAR(getUp->elapsedResetBonesTime, 0.5f, 1e-4f);
    float t = getUp->elapsedResetBonesTime;
    float largest = 0;
    for (size_t i = 0; i < getUp->bones.size(); ++i) {
        engine::Vec3 want = fallen[i].Position + (standUp[i].Position - fallen[i].Position) * t;
        EXPECT_LT(glm::distance(getUp->bones[i]->localPosition(), want), 1e-4f) << getUp->bones[i]->gameObject->name;
        largest = std::max(largest, glm::distance(fallen[i].Position, standUp[i].Position));
        engine::Quat q = AnimCharacterGettingUp::Blend(fallen[i], standUp[i], t).Rotation;
        EXPECT_GT(std::abs(glm::dot(getUp->bones[i]->localRotation(), q)), 0.99999f);
    }
    EXPECT_GT(largest, 0.3f);  // the hips had a long way to go
    // The knee's odd bend is half undone.
    size_t knee = 0;
    while (getUp->bones[knee]->gameObject->name != "Knee_L") ++knee;
    float total = engine::math::Angle(fallen[knee].Rotation, standUp[knee].Rotation);
    float left = engine::math::Angle(getUp->bones[knee]->localRotation(), standUp[knee].Rotation);
    EXPECT_NEAR(left, total / 2, 4.0f);
}

TEST_F(GetUpTest, TheStandUpClipsEndTheKnockDownAndMovementReturnsLater) {
    KnockDown(engine::math::Euler(0, 0, 180), 0.3f);
    character->bodyCollider->bodyCollider->SetEnabled(false);  // as the fall left it
    Steps(52);
    ASSERT_TRUE(getUp->animator->IsInState("faceDown"));
    // The clip (3 s at 0.9 to 1.1 speed) ends with the event that clears the knock-down.
    Seconds(3.5);
    EXPECT_FALSE(getUp->getingUp);
    EXPECT_TRUE(controller()->IsDead);
    EXPECT_FALSE(character->bodyCollider->bodyCollider->enabled());
    // 3.64 + 0.3 s after the last restart the body takes hits and steers again.
    Seconds(4);
    EXPECT_FALSE(controller()->IsDead);
    EXPECT_TRUE(character->bodyCollider->bodyCollider->enabled());
}

TEST_F(GetUpTest, SwitchingTheBodyOffAndOnCancelsAKnockDown) {
    KnockDown(engine::math::Euler(0, 0, 180), 0.6f);
    EXPECT_TRUE(getUp->getingUp);
    character->playerSelf->gameObject->SetActive(false);
    character->playerSelf->gameObject->SetActive(true);
    EXPECT_FALSE(getUp->getingUp);
    EXPECT_GE(getUp->animator->speed, 0.9f);
    EXPECT_LE(getUp->animator->speed, 1.1f);
    Steps(10);
    EXPECT_FLOAT_EQ(getUp->elapsedResetBonesTime, 0);
}

TEST_F(RagdollRoundTripTest, DeathDropsTheLimbsOntoTheGroundAndReviveFreezesThemAgain) {
    ExpectRagdoll(false);
    float standing = character->bodyPos->position().y;
    EXPECT_NEAR(standing, 1.0f, 0.05f);

    character->CanRevive = false;
    character->TakeDamage(1000);
    ExpectRagdoll(true);
    Seconds(1.5);
    float lying = character->bodyPos->position().y;
    EXPECT_LT(lying, 0.5f);
    EXPECT_GT(lying, 0.0f);  // on the ground, not through it
    for (engine::Rigidbody* part : body->ListRbPart) EXPECT_GT(part->position().y, -0.05f) << part->gameObject->name;
    // The hips' rigidbody stands for the body's position while it lies there.
    EXPECT_LT(glm::distance(character->GetPosition(), character->bodyPos->position()), 1e-5f);

    character->Revive();
    ExpectRagdoll(false);
    Seconds(0.4);
    // The animation has the limbs again, and they stay where it puts them.
    EXPECT_NEAR(character->bodyPos->position().y, standing, 0.05f);
    EXPECT_TRUE(body->Rb->isKinematic());  // standing still: the steering holds it
}
