#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "PhysicsFixture.h"

using engine::CapsuleBoxAlgorithm;

namespace {

struct Case {
    const char* what;
    btVector3 a, b;  // the capsule's axis in the box's frame, radius 0.1
    btVector3 point, normal;
    float distance;
};

}  // namespace

// The ground contact every enemy has, checked against worked answers (box half size 20 x 0.5 x 20).
TEST(CapsuleBoxColliderTest, ContactIsTheClosestPairOfAxisAndBox) {
    const float s = 1.0f / std::sqrt(3.0f);
    const Case cases[] = {
        {"upright over the top face", {3, 0.7f, 2}, {3, 1.5f, 2}, {3, 0.5f, 2}, {0, 1, 0}, 0.1f},
        // Nearest just past the edge, where the normal meets the axis square: along (1, 15).
        {"lying across the edge", {19.5f, 0.7f, 0}, {21, 0.6f, 0}, {20, 0.5f, 0}, {1, 15, 0}, 0.0663f},
        {"standing beside a side face", {20.3f, 0.1f, 0}, {20.3f, 0.1f, 0}, {20, 0.1f, 0}, {1, 0, 0}, 0.2f},
        {"off a corner", {20.3f, 0.8f, 20.3f}, {21, 1.5f, 21}, {20, 0.5f, 20}, {s, s, s}, 0.5196f - 0.1f},
        {"axis sunk into the top", {0, 0.25f, 0}, {1, 0.25f, 0}, {0, 0.5f, 0}, {0, 1, 0}, -0.35f},
        {"one end sunk in", {5, 0.4f, 0}, {5, 1.4f, 0}, {5, 0.5f, 0}, {0, 1, 0}, -0.2f},
        // A sphere is a capsule of no length (bombs and coins on the ground).
        {"sphere over the top face", {2, 0.55f, 1}, {2, 0.55f, 1}, {2, 0.5f, 1}, {0, 1, 0}, -0.05f},
        {"sphere off a corner", {20.3f, 0.8f, 20.3f}, {20.3f, 0.8f, 20.3f}, {20, 0.5f, 20}, {s, s, s}, 0.5196f - 0.1f},
        {"sphere centre inside, near the top", {0, 0.45f, 0}, {0, 0.45f, 0}, {0, 0.5f, 0}, {0, 1, 0}, -0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        btVector3 point, normal;
        btScalar distance;
        CapsuleBoxAlgorithm::Contact(c.a, c.b, 0.1f, btVector3(20, 0.5f, 20), point, normal, distance);
        btVector3 expectedNormal = c.normal.normalized();
        EXPECT_NEAR(distance, c.distance, 1e-3f);
        EXPECT_LT((point - c.point).length(), 1e-3f);
        EXPECT_GT(normal.dot(expectedNormal), 0.9999f);
    }
}

namespace {

class CapsuleOnGroundTest : public physics_test::PhysicsFixture {};

}  // namespace

// An upright enemy is held on the ground plane a hair above the ground: the point between them
// could never push, so none is made. Any freedom along the normal, a ground that moves, or a gap
// small enough to count as touching keeps it.
TEST_F(CapsuleOnGroundTest, OnlyAPointThatCouldPushOrTouchIsMade) {
    using namespace engine;
    struct Row {
        const char* what;
        float gap;
        uint32_t freeze;
        bool movingGround;
        int points;
    } rows[] = {
        {"held on the plane, a hair above", 0.02f, kFreezePositionY | kFreezeRotationX | kFreezeRotationZ, false, 0},
        {"free to fall", 0.02f, 0, false, 1},
        {"free to tip over", 0.02f, kFreezePositionY, false, 1},
        {"held, but touching", 0.005f, kFreezePositionY | kFreezeRotationX | kFreezeRotationZ, false, 1},
        {"held, on a ground moved by code", 0.02f, kFreezePositionY | kFreezeRotationX | kFreezeRotationZ, true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BoxCollider* ground = Ground();
        if (r.movingGround) {
            auto* rb = ground->gameObject->AddComponent<Rigidbody>();
            rb->SetKinematic(true);
        }
        GameObject* go = e.CreateGameObject("enemy");
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetConstraints(r.freeze);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(2);
        capsule->SetCenter({0, 1 + r.gap, 0});
        Steps(2);
        EXPECT_EQ(world.contactPointCount(), r.points);
        e.DestroyImmediate(go);
        e.DestroyImmediate(ground->gameObject);
    }
}
