#include <algorithm>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"

using namespace physics_test;

namespace {

class CharacterJointTest : public PhysicsFixture {};
class RagdollTest : public PhysicsFixture {};

// A bone 1 m long hanging down from its top end, at `top`.
GameObject* Bone(Engine& e, const char* name, Transform* parent, const Vec3& top) {
    GameObject* go = e.CreateGameObject(name, parent);
    go->transform.SetPosition(top);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(3);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(1.0f);
    capsule->SetCenter({0, -0.5f, 0});
    return go;
}

// A kinematic ball at (0, 5, 0) to hang bones from.
Rigidbody* Anchor(Engine& e) {
    GameObject* anchor = e.CreateGameObject("anchor");
    anchor->transform.SetPosition({0, 5, 0});
    auto* body = anchor->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    anchor->AddComponent<SphereCollider>()->SetRadius(0.1f);
    return body;
}

CharacterJoint* Hang(GameObject* child, Rigidbody* parent, float swing) {
    auto* joint = child->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parent);
    joint->SetAxes({0, -1, 0}, {1, 0, 0});
    joint->SetSwingLimits(swing, swing);
    joint->SetTwistLimits(-10, 10);
    return joint;
}

}  // namespace

TEST_F(CharacterJointTest, KeepsTheChildAttachedWithinItsCone) {
    Rigidbody* anchorBody = Anchor(e);
    GameObject* anchor = anchorBody->gameObject;
    GameObject* arm = Bone(e, "arm", nullptr, {0, 5, 0});
    CharacterJoint* joint = Hang(arm, anchorBody, 30);
    joint->SetProjection(true, 0.05f, 5);
    Steps(1);
    ASSERT_TRUE(joint->active());
    arm->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        EXPECT_LT(glm::distance(arm->transform.position(), Vec3(0, 5, 0)), 0.05f) << "step " << i;
        float swing = math::Angle(arm->transform.rotation(), Quat(1, 0, 0, 0));
        widest = std::max(widest, swing);
    }
    EXPECT_GT(widest, 25.0f);  // the push was strong enough to reach the limit
    EXPECT_LT(widest, 36.0f);

    // Without its connected body the joint holds nothing.
    anchor->SetActive(false);
    Steps(1);
    EXPECT_FALSE(joint->active());
    Steps(25);
    EXPECT_LT(arm->transform.position().y, 4.0f);
}

// A joint's rest pose is the rig as it stood when the joint came in, not the pose the first fall
// caught it in: a pooled enemy's ragdoll is then the same body in every life.
TEST_F(CharacterJointTest, TakesItsFrameFromTheRigAsItStoodWhenTheJointCameIn) {
    Rigidbody* anchorBody = Anchor(e);
    GameObject* arm = Bone(e, "arm", nullptr, {0, 5, 0});
    auto* armBody = arm->GetComponent<Rigidbody>();
    armBody->SetKinematic(true);
    CharacterJoint* joint = Hang(arm, anchorBody, 5);
    Steps(1);
    EXPECT_FALSE(joint->active());  // nothing to hold while both follow the animation
    // The animation swings the arm out, and then the ragdoll takes over.
    arm->transform.SetRotation(math::Euler(0, 0, 40));
    Steps(1);
    armBody->SetKinematic(false);
    armBody->SetVelocity(Vec3(0));
    Steps(50);
    ASSERT_TRUE(joint->active());
    EXPECT_LT(math::Angle(arm->transform.rotation(), Quat(1, 0, 0, 0)), 12.0f);
}

// The world keeps its joints as they are while nothing they depend on changes, so every change
// must reach them by the next step: each row changes one thing and steps once.
TEST_F(CharacterJointTest, ComesAndGoesWithItsBodiesFromOneStepToTheNext) {
    Rigidbody* anchorBody = Anchor(e);
    GameObject* anchor = anchorBody->gameObject;
    GameObject* arm = Bone(e, "arm", nullptr, {0, 5, 0});
    auto* armBody = arm->GetComponent<Rigidbody>();
    armBody->SetKinematic(true);
    CharacterJoint* joint = Hang(arm, anchorBody, 30);
    Steps(5);
    ASSERT_FALSE(joint->active());
    struct Row {
        const char* change;
        std::function<void()> apply;
        bool active;
        bool armStaysPut = false;  // at the world's anchor point, not pulled after the anchor
    };
    const std::vector<Row> rows = {
        {"the arm falls limp", [&] { armBody->SetKinematic(false); }, true},
        {"the anchor's body is switched off", [&] { anchorBody->SetEnabled(false); }, false},
        {"and on", [&] { anchorBody->SetEnabled(true); }, true},
        {"the joint is switched off", [&] { joint->SetEnabled(false); }, false},
        {"and on", [&] { joint->SetEnabled(true); }, true},
        {"a new limit", [&] { joint->SetSwingLimits(20, 20); }, true},
        {"hung from the world", [&] { joint->SetConnectedBody(nullptr); }, true},
        {"the anchor moves off", [&] { anchor->transform.SetPosition({10, 5, 0}); }, true, true},
        {"the arm follows its bone again", [&] { armBody->SetKinematic(true); }, false},
        {"falls limp again", [&] { armBody->SetKinematic(false); }, true},
        {"hung from the anchor again", [&] { joint->SetConnectedBody(anchorBody); }, true},
        {"the anchor is destroyed", [&] { e.Destroy(anchor); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        Steps(1);
        EXPECT_EQ(joint->active(), row.active);
        Steps(3);
        EXPECT_EQ(joint->active(), row.active);
        if (row.armStaysPut) {
            EXPECT_LT(glm::distance(arm->transform.position(), Vec3(0, 5, 0)), 0.2f);
        }
    }
}

TEST_F(RagdollTest, PartsFollowTheRigWhileOffAndDriveTheBonesWhileOn) {
    Ground();
    struct Case {
        bool inherit;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.inherit ? "inherit velocity" : "at rest");
        GameObject* rigRoot = e.CreateGameObject("enemy");
        rigRoot->transform.SetPosition({0, 1, 0});
        GameObject* hips = Bone(e, "hips", &rigRoot->transform, {0, 3, 0});
        GameObject* leg = Bone(e, "leg", &hips->transform, {0, 2, 0});
        Hang(leg, hips->GetComponent<Rigidbody>(), 45);
        auto* ragdoll = rigRoot->AddComponent<Ragdoll>();
        ASSERT_EQ(ragdoll->partCount(), 2);
        Rigidbody* hipsBody = hips->GetComponent<Rigidbody>();
        Rigidbody* legBody = leg->GetComponent<Rigidbody>();
        EXPECT_TRUE(hipsBody->isKinematic());
        EXPECT_TRUE(legBody->isKinematic());

        // Off: the animation (here the rig's root) moves the bones and the parts go with them.
        for (int i = 1; i <= 10; ++i) {
            rigRoot->transform.SetPosition({0.05f * static_cast<float>(i), 1, 0});
            Steps(1);
        }
        EXPECT_NEAR(legBody->position().x, 0.5f, 1e-5f);
        EXPECT_NEAR(legBody->position().y, 2.0f, 1e-5f);
        EXPECT_NEAR(legBody->velocity().x, 2.5f, 1e-3f);

        ragdoll->SetRagdoll(true, c.inherit);
        EXPECT_FALSE(hipsBody->isKinematic());
        EXPECT_NEAR(hipsBody->velocity().x, c.inherit ? 2.5f : 0.0f, 1e-3f);
        Steps(60);
        // On: the parts fall and the bones follow them.
        EXPECT_LT(hips->transform.position().y, 2.1f);
        EXPECT_NEAR(hips->transform.position().y, hipsBody->position().y, 1e-5f);
        EXPECT_NEAR(leg->transform.position().x, legBody->position().x, 1e-5f);
        EXPECT_LT(glm::distance(leg->transform.position(), hips->transform.TransformPoint({0, -1, 0})), 0.05f);
        if (c.inherit) {
            EXPECT_GT(hips->transform.position().x, 0.8f);
        }

        ragdoll->SetRagdoll(false);
        Vec3 lying = leg->transform.position();
        Steps(10);
        EXPECT_TRUE(legBody->isKinematic());
        EXPECT_LT(glm::distance(leg->transform.position(), lying), 1e-5f);
        e.DestroyImmediate(rigRoot);
    }
}
