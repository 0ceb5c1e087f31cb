/*
 * Steps a small engine by hand and checks how the camera rig follows, shakes and zooms, then how
 * other objects follow a target, how the frame rate label reads and how the arena is decorated.
 * The camera is a child of the rig, so a shake shows as a local offset from the camera's resting
 * place, apart from the rig's own movement. The expected numbers come from counting steps of 1/60
 * s. The decoration tests build a new decorator for each map and check its pieces, and that it
 * leaves the rules' random numbers alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "game/content/ArenaGround.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/DecoMap.h"
#include "game/core/FollowPlayer.h"
#include "game/core/showFPS.h"
#include "game/ui/UISetting.h"

using namespace game;

namespace {

// Gives each test a rig at (0, 12, -9) over a target at the origin, with the camera one unit above
// the rig.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and outlives the test, so shakes are allowed for the test's length
        // and TearDown turns them off again.
        UISetting::IsVibrationOff = false;
        target = e.CreateGameObject("Character");
        // Stays open to the end of SetUp, so the rig's references are assigned within the scope.
        engine::Engine::ConstructionScope scope(e);
        auto* rigObj = e.CreateGameObject("CameraRig");
        rigObj->transform.SetPosition({0, 12, -9});
        rig = rigObj->AddComponent<CameraFollowTarget>();
        rig->Target = &target->transform;
        auto* camObj = e.CreateGameObject("Main Camera", &rigObj->transform);
        camObj->transform.SetLocalPosition({0, 1, 0});
        camObj->AddComponent<engine::Camera>()->fieldOfView = 45;
        rig->camTransform = &camObj->transform;
        rig->postProcessing = e.CreateGameObject("Post")->AddComponent<engine::PostEffect>();
    }
    void TearDown() override { UISetting::IsVibrationOff = true; }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // How far the shake has moved the camera from the local position SetUp gave it; 0 at rest.
    float Offset() const { return glm::distance(rig->camTransform->localPosition(), engine::Vec3(0, 1, 0)); }

    engine::Engine e{3};
    engine::GameObject* target = nullptr;
    CameraFollowTarget* rig = nullptr;
};

}  // namespace

// One frame takes x from 0 to 8 / 8 = 1. Eighty more leave 7 * (7/8)^80, about 0.0002, within the
// tolerance. The target's height of 3 plays no part: y stays at the offset's 12.
TEST_F(CameraTest, TheRigClosesAnEighthOfTheGapAtTheOffsetHeight) {
    EXPECT_EQ(rig->offSet, engine::Vec3(0, 12, -9));
    Frames(1);
    target->transform.SetPosition({8, 3, 0});
    Frames(1);
    engine::Vec3 p = rig->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 12, 1e-5f);
    EXPECT_NEAR(p.z, -9, 1e-5f);
    Frames(80);
    EXPECT_NEAR(rig->transform()->position().x, 8, 1e-3f);
    EXPECT_NEAR(rig->transform()->position().y, 12, 1e-5f);
}

// Twelve frames of 1/60 s use up the 0.2 s, and the two after them leave room for rounding before
// the exact checks. The lower bound on the widest offset proves that the camera moved at all.
TEST_F(CameraTest, AShakeJittersWithinItsAmountThenRestsExactly) {
    Frames(1);
    e.time.timeScale = 0;  // shakes run on real time, through a pause too
    rig->ShakeCamera(0.2f, 0.7f);
    float widest = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        widest = std::max(widest, Offset());
        EXPECT_LE(Offset(), 0.7f + 1e-5f);
    }
    EXPECT_GT(widest, 0.05f);
    Frames(2);
    EXPECT_EQ(rig->camTransform->localPosition(), engine::Vec3(0, 1, 0));
    EXPECT_EQ(rig->shakeDuration, 0);
}

// Rules that start from the camera (the cask thrown from it) take its resting eye, never the shake.
TEST_F(CameraTest, TheRestingEyeStaysPutWhileTheCameraShakes) {
    Frames(1);
    const engine::Vec3 rest = rig->camTransform->position();
    e.time.timeScale = 0;
    rig->ShakeCamera(0.5f, 0.7f);
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Tracks the real camera as well, since a resting eye that stays put proves nothing unless
        // the camera has left it.
        widest = std::max(widest, glm::distance(rig->camTransform->position(), rest));
        EXPECT_LT(glm::distance(rig->RestingEyePosition(), rest), 1e-5f);
    }
    EXPECT_GT(widest, 0.05f);
}

// With vibration off the shake is held, not dropped: half a second passes and the duration is
// still 1. Turning vibration on lets it start on the next frame.
TEST_F(CameraTest, WithVibrationOffAShakeWaits) {
    Frames(1);
    UISetting::IsVibrationOff = true;
    rig->ShakeCamera(1, 0.7f);
    Frames(30);
    EXPECT_EQ(Offset(), 0);
    EXPECT_FLOAT_EQ(rig->shakeDuration, 1);
    UISetting::IsVibrationOff = false;
    Frames(1);
    EXPECT_GT(Offset(), 0);
    EXPECT_LT(rig->shakeDuration, 1);
}

// The view narrows by 5 degrees a second, 1/12 degree a frame, until it drops below 29. Time scale
// is 0, so this too runs on real time.
TEST_F(CameraTest, DeathZoomGreysThePictureAndTheZoomOutClimbsBack) {
    engine::Camera* cam = rig->camTransform->gameObject->GetComponent<engine::Camera>();
    Frames(1);
    e.time.timeScale = 0;
    rig->ZoomIn(true);
    Frames(60);  // 1 s: 5 degrees narrower, half a unit greyer
    EXPECT_NEAR(cam->fieldOfView, 40, 0.1f);
    EXPECT_NEAR(rig->saturation, -0.44f, 0.01f);
    EXPECT_NEAR(rig->PictureSaturation(), -0.44f, 0.01f);
    // After 190 frames the view is 45 - 190 / 12, about 29.17, so the zoom is still running. Three
    // more bring it to about 28.92, which ends it.
    Frames(130);
    EXPECT_TRUE(rig->IsZoomIn);
    Frames(3);  // about 3.2 s in all
    EXPECT_FALSE(rig->IsZoomIn);
    EXPECT_LT(rig->zoom, 29);
    EXPECT_GT(rig->zoom, 28.9f);
    EXPECT_LT(cam->fieldOfView, 29);
    // At half a unit a second the grey would reach 0.06 - 1.6 = -1.54 by now; it stops at -0.8.
    EXPECT_FLOAT_EQ(rig->saturation, -0.8f);              // the field keeps the grey it reached
    EXPECT_NEAR(rig->PictureSaturation(), 0.06f, 1e-5f);  // the picture is back to normal

    // The zoom out climbs back to 45 at the same rate, from the grey the field kept.
    rig->ZoomIn(false);
    // One second adds 0.5 to the -0.8 that was kept, giving -0.3.
    Frames(60);
    EXPECT_TRUE(rig->IsZoomIn);
    EXPECT_NEAR(cam->fieldOfView, rig->zoom, 1e-5f);
    EXPECT_NEAR(rig->PictureSaturation(), -0.3f, 0.01f);
    Frames(130);
    EXPECT_TRUE(rig->IsZoomIn);
    Frames(5);
    EXPECT_FALSE(rig->IsZoomIn);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_NEAR(rig->PictureSaturation(), 0.06f, 1e-5f);
    // Unlimited, the climb would pass 0.8 in this time; the field stops at 0.1, while the picture
    // goes back to 0.06.
    EXPECT_NEAR(rig->saturation, 0.1f, 1e-5f);

    // One that starts more than a step below 29 ends after its first step.
    rig->zoom = 28;
    // The zoom out above outlived its first step because about 28.92 + 0.08 reaches 29. From 28
    // the first step gets only to 28.08.
    rig->ZoomIn(false);
    Frames(1);
    EXPECT_FALSE(rig->IsZoomIn);
    EXPECT_NEAR(rig->zoom, 28 + 5.0f / 60, 1e-4f);
}

// Both follow a target at height 0.4: the pickup sphere copies the whole position, the bar takes x
// and z but keeps y at 1.
TEST(FollowPlayerTest, PickupSphereSitsOnTheTargetOtherObjectsAtHeightOne) {
    engine::Engine e;
    auto* body = e.CreateGameObject("body");
    body->transform.SetPosition({2, 0.4f, -3});
    auto* sphere = e.CreateGameObject("PickupBox")->AddComponent<FollowPlayer>();
    sphere->target = &body->transform;
    sphere->isPickupBox = true;
    auto* bar = e.CreateGameObject("CanvasHP")->AddComponent<FollowPlayer>();
    bar->target = &body->transform;
    e.Step(0.02f);
    EXPECT_EQ(sphere->transform()->position(), engine::Vec3(2, 0.4f, -3));
    EXPECT_EQ(bar->transform()->position(), engine::Vec3(2, 1, -3));
}

TEST(ShowFpsTest, CapsTheRateAndShowsTheSmoothedCount) {
    engine::Engine e;
    auto* text = e.CreateGameObject("fps")->AddComponent<engine::Text>();
    auto* fps = e.CreateGameObject("showFPS")->AddComponent<showFPS>();
    fps->fpsText = text;
    // Read before the first Step, so adding the component is enough to set the cap.
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);
    for (int i = 0; i < 200; ++i) e.Step(1.0f / 50);
    EXPECT_EQ(text->text, "51");  // 1/0.02 reached from below, raised to the next whole number
    // Frames of 1 ms would make 1000 a second; the text stops at 200.
    for (int i = 0; i < 200; ++i) e.Step(0.001f);
    EXPECT_EQ(text->text, "200");
}

class DecoMapTest : public ::testing::Test {
protected:
    // Fills in the templates, grounds and label while the scope is open, because the component
    // dresses map 1 on creation and needs them by then. Each call adds another decorator to the
    // same engine; earlier ones stay.
    DecoMap* Fresh() {
        engine::Engine::ConstructionScope scope(e);
        auto* deco = e.CreateGameObject("DecoMap")->AddComponent<DecoMap>();
        const content::DecorationTemplates& t = content::Decorations();
        deco->decoMap1 = t.decoMap1;
        deco->decoMap2 = t.decoMap2;
        deco->decoMap3 = t.decoMap3;
        deco->Grass = t.Grass;
        deco->Grass2 = t.Grass2;
        deco->Statues = t.Statues;
        // Pushed in map order, so map n has its ground at index n - 1.
        for (int i = 0; i < 3; ++i) deco->mapObs.push_back(e.CreateGameObject("Map" + std::to_string(i + 1) + "Ground"));
        deco->mapNameTxt = e.CreateGameObject("MapName")->AddComponent<engine::Text>();
        return deco;
    }
    engine::Engine e{11};
};

// Each piece count is a sum of separate groups, 75 + 2 + 300 = 377 for map 1. Map 4 has neither a
// ground of its own nor a name, so all three grounds must be off and the text empty.
TEST_F(DecoMapTest, EachMapShowsItsGroundItsPiecesAndItsName) {
    struct Case {
        int map;
        int pieces;
        const char* name;
    } cases[] = {
        {1, 75 + 2 + 300, "Map 1: Crazy Farm"},
        {2, 100 + 100 + 8, "Map 2: Mine Arena"},
        {3, 100 + 8, "Map 3: Sakura Temple"},
        {4, 100 + 2 + 500, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        DecoMap* deco = Fresh();  // dresses for map 1 when created (no game manager)
        // Clears the pieces laid at creation so the count covers this Dress alone. The loop walks
        // a copy, since destroying a piece changes the list of children.
        for (engine::Transform* piece : std::vector<engine::Transform*>(deco->transform()->children()))
            e.DestroyImmediate(piece->gameObject);
        deco->Dress(c.map);
        EXPECT_EQ(deco->transform()->childCount(), c.pieces);
        EXPECT_EQ(deco->mapNameTxt->text, c.name);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(deco->mapObs[static_cast<size_t>(i)]->activeSelf(), i == c.map - 1);
        for (engine::Transform* piece : deco->transform()->children()) {
            engine::Vec3 p = piece->position();
            ASSERT_EQ(p.y, 0);
            // Whatever lies in the band around the start was drawn again as a whole number.
            if (std::abs(p.x) < 4) {
                ASSERT_EQ(p.x, std::floor(p.x));
            }
            if (std::abs(p.z) < 4) {
                ASSERT_EQ(p.z, std::floor(p.z));
            }
            ASSERT_LE(std::abs(p.x), 100);
            ASSERT_LE(std::abs(p.z), 100);
        }
    }
}

// Decoration is looks only: dressing any map draws from the looks' numbers, so the rules' draws
// after it are those of an engine that never dressed anything.
TEST_F(DecoMapTest, DressingTheArenaLeavesTheRulesRandomNumbersAlone) {
    engine::Random untouched(11);  // the rules' generator of an engine seeded as this one
    for (int map = 1; map <= 4; ++map) {
        SCOPED_TRACE(map);
        Fresh()->Dress(map);
        // Both generators advance by eight for each map, so they stay in step across the loop and
        // a stray draw while dressing would show here.
        for (int i = 0; i < 8; ++i) ASSERT_EQ(e.random.value(), untouched.value());
    }
}

// Positive inputs inside the band give 4 to 99. Zero goes with the negative ones, whose range is
// -4 to 99, so their result may change sign.
TEST_F(DecoMapTest, ACoordinateInTheStartBandIsReplacedByAWholeNumber) {
    DecoMap* deco = Fresh();
    struct Case {
        float v;
        int low, high;  // inclusive; low == high == v means unchanged
    } cases[] = {
        {2.5f, 4, 99}, {0.01f, 4, 99}, {-2.5f, -4, 99}, {0, -4, 99}, {-3.99f, -4, 99},
    };
    for (const Case& c : cases) {
        // The result is random, so many draws are checked against the bounds, not against one
        // value.
        for (int i = 0; i < 200; ++i) {
            float r = deco->OutOfStartBand(c.v);
            ASSERT_EQ(r, std::floor(r)) << c.v;
            ASSERT_GE(r, c.low) << c.v;
            ASSERT_LE(r, c.high) << c.v;
        }
    }
    // The band excludes its ends: exactly 4 and -4 come back unchanged, and values outside keep
    // their fraction.
    for (float kept : {4.0f, -4.0f, 57.3f, -80.2f}) EXPECT_EQ(deco->OutOfStartBand(kept), kept);
}
