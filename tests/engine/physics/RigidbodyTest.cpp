#include <algorithm>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

enum class Touch { Nothing, Trigger, Solid };

class RigidbodyTest : public PhysicsFixture {
protected:
    // A kinematic body at the origin that touches the world through `touch`.
    Rigidbody* Kinematic(const char* name, Touch touch) {
        GameObject* go = e.CreateGameObject(name);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        if (touch == Touch::Trigger) go->AddComponent<SphereCollider>()->SetTrigger(true);
        if (touch == Touch::Solid) go->AddComponent<BoxCollider>();
        return rb;
    }
};

// A winding, turning path, one pose a step.
std::pair<Vec3, Quat> PathPose(int step) {
    const float t = 0.02f * static_cast<float>(step);
    return {Vec3(std::sin(t * 3) * 2, t, std::cos(t * 2)), glm::angleAxis(t * 4, glm::normalize(Vec3(1, 2, 3)))};
}

}  // namespace

TEST_F(RigidbodyTest, FallingSphereLandsOnTheGroundAndFallsAsleep) {
    Ground();
    Rigidbody* ball = Ball({0, 3, 0});
    float lowest = 10;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, ball->transform()->position().y);
    }
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_GT(lowest, 0.3f);  // dipped in on landing at most, never through
    EXPECT_LT(glm::length(ball->velocity()), 0.05f);
    Steps(150);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesWhatIsInTheWay) {
    world.SetGravity({0, 0, 0});
    Rigidbody* mover = Ball({0, 0, 0}, 0.5f, 1, true, "mover");
    Rigidbody* target = Ball({2, 0, 0}, 0.5f, 1, false, "target");
    Steps(1);
    mover->MovePosition({0.1f, 0, 0});
    Steps(1);
    EXPECT_NEAR(mover->transform()->position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(mover->velocity().x, 5.0f, 1e-3f);
    for (int i = 2; i <= 40; ++i) {
        mover->MovePosition({0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(mover->position().x, 4.0f, 1e-5f);
    // Swept aside ahead of the mover, never overlapped by it.
    EXPECT_GT(target->velocity().x, 4.0f);
    EXPECT_GT(target->transform()->position().x - mover->transform()->position().x, 0.95f);

    // Moving the transform teleports: no push, but the velocity tells the motion.
    mover->transform()->SetPosition({-10, 0, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(mover->position().x, -10.0f);
    EXPECT_NEAR(mover->velocity().x, -14.0f / 0.02f, 0.5f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    world.SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expected;  // for 4 units along X on a 2 kg body over one 0.02 s step
    };
    for (Case c : {Case{ForceMode::Force, 4 * 0.02f / 2}, Case{ForceMode::Acceleration, 4 * 0.02f},
                   Case{ForceMode::Impulse, 4.0f / 2}, Case{ForceMode::VelocityChange, 4.0f}}) {
        Rigidbody* rb = Ball({0, 0, 0}, 0.5f, 2.0f);
        Steps(1);
        rb->AddForce({4, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        Steps(1);  // forces do not carry over into the next step
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        e.DestroyImmediate(rb->gameObject);
    }
}

// Drag takes away the share of the speed it names per second, spread over the steps: each step
// keeps (1 - drag) to the power of its length. Bodies with different drags slow each their own way.
TEST_F(RigidbodyTest, DragAndAngularDragTakeTheirShareOfTheSpeedEachSecond) {
    world.SetGravity({0, 0, 0});
    struct Case {
        float drag, angularDrag;
    };
    const std::vector<Case> cases = {{0.5f, 0.2f}, {0.1f, 0.9f}, {0, 0}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < cases.size(); ++i) {
        Rigidbody* rb = Ball({10.0f * static_cast<float>(i), 0, 0});
        rb->SetDrag(cases[i].drag);
        rb->SetAngularDrag(cases[i].angularDrag);
        bodies.push_back(rb);
    }
    Steps(1);
    for (Rigidbody* rb : bodies) {
        rb->SetVelocity({4, 0, 0});
        rb->SetAngularVelocity({0, 2, 0});
    }
    Steps(50);  // one second
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->velocity().x, 4 * (1 - cases[i].drag), 1e-3f);
        EXPECT_NEAR(bodies[i]->angularVelocity().y, 2 * (1 - cases[i].angularDrag), 1e-3f);
    }
}

TEST_F(RigidbodyTest, FrozenRotationKeepsAnEnemyUprightWhereAFreeOneTips) {
    Ground();
    struct Case {
        uint32_t freeze;
        bool upright;
    };
    for (Case c : {Case{kFreezeRotationX | kFreezeRotationZ, true}, Case{kFreezeNone, false}}) {
        GameObject* go = e.CreateGameObject("enemy");
        go->transform.SetPosition({0, 0, 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(70);
        rb->SetConstraints(c.freeze);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        Steps(10);
        // A shove high on the shoulder.
        rb->AddForceAtPosition({120, 0, 0}, go->transform.position() + Vec3(0, 1.6f, 0), ForceMode::Impulse);
        Steps(75);
        float up = glm::dot(go->transform.up(), Vec3(0, 1, 0));
        if (c.upright)
            EXPECT_GT(up, 0.999f);
        else
            EXPECT_LT(up, 0.9f);
        e.DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, FrozenPositionAxisDoesNotMoveUnderGravityOrVelocity) {
    Rigidbody* rb = Ball({0, 5, 0});
    rb->SetConstraints(kFreezePositionY);
    rb->SetVelocity({3, 5, 0});
    Steps(10);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 5.0f);
    EXPECT_NEAR(rb->transform()->position().x, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

// A kinematic body that can touch nothing works its velocities out only when asked; they must be
// the very ones a body that can touch things (here through a trigger) has after every step, however
// many steps went by unasked, and a body let go carries them on alike.
TEST_F(RigidbodyTest, AnUntouchableKinematicBodyFollowsItsTransformAndStartsFromRestWhenTakenUp) {
    world.SetGravity({0, 0, 0});
    // A limb of an upright rig: no solid shape, no trigger. Beside it a kinematic body with a
    // trigger, which can touch things and so keeps the motion it is moved through.
    Rigidbody* limb = Kinematic("limb", Touch::Nothing);
    Rigidbody* touchable = Kinematic("touchable", Touch::Trigger);
    auto pose = PathPose;
    for (int i = 1; i <= 12; ++i) {
        for (Rigidbody* b : {limb, touchable}) b->transform()->SetPositionAndRotation(pose(i).first, pose(i).second);
        Steps(1);
        // Asked between steps, it stands where its transform is.
        EXPECT_EQ(limb->position(), pose(i).first);
    }
    EXPECT_GT(glm::length(touchable->velocity()), 0.5f);
    EXPECT_EQ(limb->velocity(), Vec3(0.0f));
    // Moved once more and let go: it starts from rest where the transform put it, and only what
    // is given to it moves it.
    limb->transform()->SetPositionAndRotation(pose(13).first, pose(13).second);
    limb->SetKinematic(false);
    limb->SetVelocity(limb->velocity() + Vec3(0, 0, 2));
    Steps(5);
    EXPECT_NEAR(limb->position().x, pose(13).first.x, 1e-4f);
    EXPECT_NEAR(limb->position().y, pose(13).first.y, 1e-4f);
    EXPECT_NEAR(limb->position().z, pose(13).first.z + 5 * 0.02f * 2, 1e-3f);
    EXPECT_NEAR(limb->velocity().z, 2.0f, 1e-4f);
    EXPECT_NEAR(limb->angularVelocity().x, 0.0f, 1e-4f);
}

// A kinematic body with triggers alone (a skill's shot) is out of Bullet's world and owes the
// motion of its steps until asked: read after every step, now and then, or once, it has the very
// velocities of a kinematic body in the world, which works them out after every step.
TEST_F(RigidbodyTest, AShotsMotionIsTheSameHoweverSeldomItIsAskedFor) {
    world.SetGravity({0, 0, 0});
    // All three on the same path (a kinematic body pushes nothing, and triggers push nothing).
    Rigidbody* inWorld = Kinematic("in the world", Touch::Solid);
    Rigidbody* everyStep = Kinematic("asked every step", Touch::Trigger);
    Rigidbody* nowAndThen = Kinematic("asked now and then", Touch::Trigger);
    auto pose = PathPose;
    for (int i = 1; i <= 12; ++i) {
        for (Rigidbody* b : {inWorld, everyStep, nowAndThen})
            b->transform()->SetPositionAndRotation(pose(i).first, pose(i).second);
        Steps(1);
        EXPECT_EQ(everyStep->velocity(), inWorld->velocity()) << "step " << i;
        EXPECT_EQ(everyStep->angularVelocity(), inWorld->angularVelocity()) << "step " << i;
        if (i == 3 || i == 4 || i == 9 || i == 12) {
            EXPECT_EQ(nowAndThen->velocity(), inWorld->velocity()) << "step " << i;
            EXPECT_EQ(nowAndThen->angularVelocity(), inWorld->angularVelocity()) << "step " << i;
        }
    }
    EXPECT_GT(glm::length(inWorld->velocity()), 0.5f);
}
