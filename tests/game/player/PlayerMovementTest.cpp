/*
 * Drives the character with stick readings and checks the motion that the rigidbody really makes,
 * not just the speed stored on the character. The path goes from a touch or a set reading through
 * `JoystickInput` to `PlayerController`, which turns the body, sets its velocity and switches the
 * run animation. The last two tests need no run and use a bare engine: one for the snapping of the
 * stick's axes, one for the plain `Movement` component.
 */
#include <glm/geometric.hpp>

#include "CharacterFixture.h"
#include "engine/ui/Joystick.h"
#include "game/player/FixedJoystick.h"
#include "game/player/Movement.h"

using namespace game;
using playertest::CharacterFixture;

namespace {

class PlayerMovementTest : public CharacterFixture {
protected:
    void SetUp() override {
        Build();
        Begin();
    }
    bool Running() { return controller()->animator->GetBool("Run"); }
};

}  // namespace

// Direction and strength are separate: (0.3, 0.4) has length 0.5 and is scaled up to (0.6, 0.8),
// so half a push still runs at the full 5.
TEST_F(PlayerMovementTest, TheStickSetsDirectionAndFullSpeed) {
    struct Case {
        const char* what;
        float h, v;
        engine::Vec3 direction;
    } cases[] = {
        {"fully right", 1, 0, {1, 0, 0}},
        {"a small push", 0.3f, 0.4f, {0.6f, 0, 0.8f}},
        {"down-left", -0.5f, -0.5f, {-0.70710678f, 0, -0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reading holds until it is replaced or released, so it is set once and not again for
        // each frame.
        stick->SetReading(c.h, c.v);
        Frames(3);
        EXPECT_TRUE(Running());
        EXPECT_FALSE(bodyRb()->isKinematic());
        // Full speed whatever the deflection (less the little the ground's friction takes).
        engine::Vec3 v = HorizontalVelocity();
        EXPECT_NEAR(glm::length(v), 5, 0.1f);
        EXPECT_LT(glm::distance(glm::normalize(v), c.direction), 1e-3f);
        engine::Vec3 facing = character->playerSelf->forward();
        // The vertical part is dropped because only the heading on the ground is compared.
        EXPECT_LT(glm::distance(engine::Vec3(facing.x, 0, facing.z), c.direction), 0.01f);
    }

    // Let go: the body stops dead and cannot be pushed while it stands.
    stick->Release();
    Frames(2);
    // A moving body is not kinematic, as checked above; standing still makes it so, and other
    // bodies can't shift it then.
    EXPECT_TRUE(bodyRb()->isKinematic());
    EXPECT_FALSE(Running());
    EXPECT_LT(glm::length(HorizontalVelocity()), 1e-4f);
}

TEST_F(PlayerMovementTest, RunningCoversTheSpeedInWorldUnitsPerSecond) {
    engine::Vec3 start = character->playerSelf->position();
    stick->SetReading(1, 0);
    Seconds(1);
    engine::Vec3 moved = character->playerSelf->position() - start;
    // 5 units in 1 s at the base speed. The margin covers the start from rest and the friction.
    EXPECT_NEAR(moved.x, 5, 0.25f);
    EXPECT_NEAR(moved.z, 0, 0.05f);
    EXPECT_NEAR(character->playerSelf->position().y, 0, 0.05f);
    EXPECT_NEAR(character->GetSpeed(), 5, 0.4f);
}

TEST_F(PlayerMovementTest, ADashRunsFourTimesAsFastForAThirdOfASecond) {
    stick->SetReading(0, 1);
    // Gets the body up to its normal speed first, so that the dash multiplies a run already under
    // way.
    Frames(3);
    character->Dash();
    Seconds(0.15);
    EXPECT_NEAR(glm::length(HorizontalVelocity()), 20, 0.2f);
    // 0.4 s after the start the dash is over and the speed is back from 4 * 5 = 20 to 5.
    Seconds(0.25);
    EXPECT_NEAR(glm::length(HorizontalVelocity()), 5, 0.1f);
}

TEST_F(PlayerMovementTest, WhileDeadTheStickChangesNothing) {
    Frames(2);
    // Sets just the flag, without a fall, so the body stays upright and the stick would be the one
    // thing to move it.
    controller()->IsDead = true;
    stick->SetReading(1, 0);
    Seconds(0.5);
    EXPECT_FALSE(Running());
    // The reading isn't even taken over while dead, so no old direction is left to act on later.
    EXPECT_FLOAT_EQ(controller()->hoz, 0);
    EXPECT_NEAR(character->playerSelf->position().x, 0, 1e-3f);
}

TEST_F(PlayerMovementTest, TheFixedStickResumesOnlyAPausedRunAndSteersTheCharacter) {
    engine::Joystick* joystick = nullptr;
    {
        // The inner block closes the scope before the first touch arrives, when the stick's three
        // components are all in place.
        engine::Engine::ConstructionScope scope(e);
        engine::GameObject* obj = e.CreateGameObject("FixedJoystick");
        joystick = obj->AddComponent<engine::Joystick>();
        // A drag of 100 pixels is a full push, which makes the readings below easy to follow: 50
        // pixels give 0.5.
        joystick->handleRange = 100;
        joystick->keyboard = false;
        obj->AddComponent<FixedJoystick>();
        // From here on the character listens to this stick and no longer to the fixture's.
        controller()->joystick = obj->AddComponent<JoystickInput>();
    }
    engine::PointerEventData finger;
    finger.pointerId = 1;
    finger.position = finger.pressPosition = {500, 500};

    // A panel paused the run: the touch resumes at once, then steers as a drag.
    hud->PauseGame();
    joystick->OnPointerDown(finger);
    EXPECT_FALSE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 1);
    // 100 pixels right of the touch: a full push to the right.
    finger.position = {600, 500};
    joystick->OnDrag(finger);
    Frames(3);
    EXPECT_NEAR(HorizontalVelocity().x, 5, 0.1f);
    joystick->OnPointerUp(finger);
    Frames(2);
    EXPECT_LT(glm::length(HorizontalVelocity()), 1e-4f);

    // Not paused (a delayed resume still on its way): the touch is only a drag.
    hud->PauseGame();
    // Unlike `ContinuesGame2`, this resumes after a delay, so game time is still stopped when the
    // finger comes down.
    hud->ContinuesGame();
    joystick->OnPointerDown(finger);
    EXPECT_EQ(e.time.timeScale, 0);
    EXPECT_TRUE(hud->resumePending());
    // The finger's reading wins over one set directly.
    controller()->joystick->SetReading(0, 1);
    // The second touch came down at 600, so 550 reads (550 - 600) / 100 = -0.5. Measured from the
    // first press at 500 it would be +0.5.
    finger.position.x -= 50;
    joystick->OnDrag(finger);
    EXPECT_FLOAT_EQ(controller()->joystick->Horizontal(), -0.5f);
    EXPECT_FLOAT_EQ(controller()->joystick->Vertical(), 0);
    // Long enough for the delayed resume to finish by itself; the touch neither hurried nor
    // cancelled it.
    Seconds(1.1);
    EXPECT_EQ(e.time.timeScale, 1);
}

TEST(JoystickInputTest, SnappedAxesReadEightDirections) {
    engine::Engine e;
    auto* stick = e.CreateGameObject("stick")->AddComponent<JoystickInput>();
    struct Case {
        // `x` and `y` are the raw push, `h` and `v` the reading expected after limiting and
        // snapping. An axis that isn't snapped keeps its raw value, as -0.1 does in the row with
        // `snapX` alone.
        float x, y;
        bool snapX, snapY;
        float h, v;
    } cases[] = {
        {0.3f, 0.4f, false, false, 0.3f, 0.4f},
        {2, -3, false, false, 1, -1},        // limited to the range
        {0.3f, 0.4f, true, true, 1, 1},      // 37 degrees off up: a diagonal
        {0.1f, 0.9f, true, true, 0, 1},      // near straight up
        {0.9f, -0.1f, true, true, 1, 0},     // near straight right
        {-0.9f, -0.1f, true, false, -1, -0.1f},
        {0, 0, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        stick->snapX = c.snapX;
        stick->snapY = c.snapY;
        stick->SetReading(c.x, c.y);
        EXPECT_FLOAT_EQ(stick->Horizontal(), c.h) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(stick->Vertical(), c.v) << c.x << "," << c.y;
    }
}

TEST(MovementTest, MovesAtItsVelocityInGameTime) {
    engine::Engine e;
    auto* mover = e.CreateGameObject("cloud")->AddComponent<Movement>();
    mover->movementVector = {2, 0, -1};
    // 30 steps of 1/60 s make 0.5 s, so (2, 0, -1) moves it to (1, 0, -0.5). The tolerance of 0.04
    // is about one frame's travel.
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
    EXPECT_LT(glm::distance(mover->transform()->position(), engine::Vec3(1, 0, -0.5f)), 0.04f);
    // With game time stopped, another 30 steps must leave it in place; on real time it would reach
    // (2, 0, -1).
    e.time.timeScale = 0;
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
    EXPECT_LT(glm::distance(mover->transform()->position(), engine::Vec3(1, 0, -0.5f)), 0.04f);
}
