/*
 * Checks where the game controller places things around the character: on a circle, at a distance
 * for enemies, and ahead of it. The positions are drawn at random, so each test repeats the draw
 * many times and checks limits rather than single values. Place sets the character's position and
 * yaw first, because the results depend on both.
 */
#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

using namespace game;
using testsupport::GameFixture;

class SpawnPositionTest : public GameFixture {
protected:
    void SetUp() override {
        LoadRun();
        gc = GameController::Instance();
    }
    void Place(engine::Vec3 p, float yaw = 0) {
        gc->currentCharacter->SetPosition(p);
        gc->currentCharacter->SetEulerAngles({0, yaw, 0});
    }
    // The limits are inclusive because a clamped point lies exactly on 85, and the height must be
    // exactly 0.
    static bool InArena(engine::Vec3 v) { return v.x >= -85 && v.x <= 85 && v.z >= -85 && v.z <= 85 && v.y == 0; }
    GameController* gc = nullptr;
};

TEST(ArenaClamp, LimitsGroundAxesAndPassesHeight) {
    struct Case {
        engine::Vec3 in, out;
    } cases[] = {
        {{100, 3, -200}, {85, 3, -85}},
        {{-85, 0, 85}, {-85, 0, 85}},
        {{10, -1, 20}, {10, -1, 20}},
    };
    for (auto& c : cases) {
        // The last argument limits x and z on both sides: 100 becomes 85 and -200 becomes -85,
        // while a height of 3 or -1 passes unchanged.
        engine::Vec3 r = WaveController::ClamPosSpawn(c.in.x, c.in.y, c.in.z, 85);
        EXPECT_EQ(r, c.out);
    }
}

TEST_F(SpawnPositionTest, PositionsNearTheCornerStayInTheArena) {
    // One unit from both limits and turned towards the corner, so a radius of 30 would reach x or
    // z of more than 85 without the clamp.
    Place({84, 0, 84}, 45);
    for (int i = 0; i < 500; ++i) {
        EXPECT_TRUE(InArena(gc->GetPosAroundPlayer(30)));
        EXPECT_TRUE(InArena(gc->GetPosSpawnEnemyAroundPlayer2(20)));
        EXPECT_TRUE(InArena(gc->GetPosForwardAroundPlayer(15, 20)));
    }
}

TEST_F(SpawnPositionTest, PointsInFrontWithinFiveUnitsArePushedToTwiceTheDistance) {
    Place({0, 0, 40});
    int pushed = 0;
    for (int i = 0; i < 2000; ++i) {
        engine::Vec3 v = gc->GetPosAroundPlayer(15);
        ASSERT_LE(glm::length(glm::vec2(v.x, v.z - 40)), 15.001f + 30);
        // The pushed z is 15 * 2 = 30, a world value and not an offset from the character's 40, so
        // it can be compared exactly.
        if (v.x > -5 && v.x < 5 && v.z > 0) {
            // Either moved to the fixed z of 30, or a point whose x landed outside the band.
            if (v.z == 30) ++pushed;
            else ADD_FAILURE() << "a point in the band kept z " << v.z;
        }
    }
    // Without this the test would also pass if no draw had ever been pushed.
    EXPECT_GT(pushed, 0);
}

TEST_F(SpawnPositionTest, EnemyPositionsKeepFifteenUnitsOrFallBackAhead) {
    Place({0, 0, 0}, 90);  // facing +X
    for (int i = 0; i < 1000; ++i) {
        // A radius of 10 lies below the 15-unit limit, so the fallback has to supply the
        // positions. With yaw 90 ahead is +X, which gives x from 15 to 19 + 3 = 22.
        engine::Vec3 v = gc->GetPosSpawnEnemyAroundPlayer2(10);
        float dist = glm::length(v);
        if (dist < 15) ADD_FAILURE() << "too close: " << dist;
        // A near draw falls back to 15..19 ahead plus 0..3 on both axes.
        if (std::abs(glm::length(glm::vec2(v.x, v.z)) - 10) > 1e-3f) {
            EXPECT_GE(v.x, 15 - 1e-3f);
            EXPECT_LE(v.x, 19 + 3 + 1e-3f);
            EXPECT_GE(v.z, -1e-3f);
            EXPECT_LE(v.z, 3 + 1e-3f);
        }
    }
}

TEST_F(SpawnPositionTest, ForwardPositionsUseAnExclusiveUpperDistance) {
    Place({0, 0, 0}, 0);
    float maxZ = 0;
    for (int i = 0; i < 3000; ++i) {
        engine::Vec3 v = gc->GetPosForwardAroundPlayer(15, 17);
        float r = v.x;  // same r on both axes with the character facing +Z
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 3);
        // Taking r off leaves the whole-number distance: x 1.5 and z 17.5 give 16.
        float d = v.z - r;
        EXPECT_TRUE(std::abs(d - 15) < 1e-3f || std::abs(d - 16) < 1e-3f) << d;
        maxZ = std::max(maxZ, d);
    }
    // 16 must turn up and 17 must not, since the upper argument is excluded.
    EXPECT_NEAR(maxZ, 16, 1e-3f);
}
