/*
 * Steps an engine by hand at 60 frames a second and checks when particle effects and a line bolt
 * start, how much they show and when they end. Effects begin to play at the first Step after they
 * are made, so the tests finish their settings before it. From then on Run moves time forward and
 * the counts, flags and positions are read back. The last test builds an engine for each of its
 * runs instead, to compare the same effect with and without skipUnseenWork.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/LineBolt.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Headless: no window, no renderer; the simulation still runs.
struct ParticleEffectTest : ::testing::Test {
    Engine e;
    // Does not step, which leaves the caller room to set more fields. The position is away from
    // the origin, so a mix-up of local and world coordinates shows; the ring test measures from
    // this point.
    ParticleEffect* Make(ParticleEffect::Kind kind, int count, float lifetime) {
        GameObject* go = e.CreateGameObject("fx");
        go->transform.SetPosition(Vec3(1, 2, 3));
        auto* fx = go->AddComponent<ParticleEffect>();
        fx->kind = kind;
        fx->count = count;
        fx->lifetime = lifetime;
        return fx;
    }
    void Run(float seconds) {
        // The slack keeps rounding in the summed frames from adding a step: 0.2 seconds is 12
        // steps, not 13.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) e.Step(kFrame);
    }
};

}  // namespace

TEST_F(ParticleEffectTest, BurstsThrowTheirCountOnceAndDieOutAfterTheirLifetime) {
    for (auto kind : {ParticleEffect::Kind::Burst, ParticleEffect::Kind::Ring, ParticleEffect::Kind::Sparks}) {
        ParticleEffect* fx = Make(kind, 25, 0.5f);
        e.Step(kFrame);  // plays on enable, at the first frame once its settings are in
        EXPECT_EQ(fx->particleCount(), 25);
        EXPECT_TRUE(fx->isPlaying());
        EXPECT_FALSE(fx->isEmitting());
        // With the first step this makes 13 frames, about 0.22 s, while the earliest death is at
        // 0.75 x 0.5 = 0.375 s.
        Run(0.2f);
        EXPECT_EQ(fx->particleCount(), 25) << "nobody dies before 0.75 of the lifetime";
        // Now 1 + 12 + 27 = 40 frames have passed, about 0.67 s against 1.25 x 0.5 = 0.625 s.
        Run(0.45f);  // past 1.25 lifetimes, the longest a particle lives
        EXPECT_EQ(fx->particleCount(), 0);
        EXPECT_FALSE(fx->isPlaying());
        fx->Play();
        // Play throws the burst at once, with no Step in between.
        EXPECT_EQ(fx->particleCount(), 25);
    }
}

TEST_F(ParticleEffectTest, RingSpreadsFlatAroundTheObjectsUpAxis) {
    ParticleEffect* fx = Make(ParticleEffect::Kind::Ring, 16, 1);
    fx->radius = 0.5f;
    e.Step(kFrame);
    Run(0.3f);
    for (const auto& p : fx->particles()) {
        EXPECT_NEAR(p.position.y, 2, 1e-4);
        // Distance in the ground plane from the object at x = 1, z = 3, compared with the
        // configured radius.
        EXPECT_GT(glm::length(Vec2(p.position.x - 1, p.position.z - 3)), 0.5f);
    }
}

TEST_F(ParticleEffectTest, ContinuousEffectsEmitAtTheirRateUntilStopped) {
    ParticleEffect* fx = Make(ParticleEffect::Kind::Smoke, 60, 5);
    Run(1);
    // For a continuous effect count is a rate per second. The shortest life here is 0.75 x 5 =
    // 3.75 s, so nothing has died yet.
    EXPECT_NEAR(fx->particleCount(), 60, 2);
    EXPECT_TRUE(fx->isEmitting());
    fx->Stop();
    int atStop = fx->particleCount();
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), atStop) << "no new particles, the old ones still alive";
    EXPECT_TRUE(fx->isPlaying());
    // Brings the time since Stop to 6.5 s, past the 6.25 s that the last particle can live.
    Run(6);
    EXPECT_FALSE(fx->isPlaying());

    fx->Play();
    Run(0.5f);
    EXPECT_GT(fx->particleCount(), 0);
    // Passing true drops the living particles immediately instead of letting them run out.
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleEffectTest, TrailStaysBehindAlongThePathAndEndsAfterItsDuration) {
    ParticleEffect* fx = Make(ParticleEffect::Kind::Trail, 120, 10);
    fx->duration = 0.5f;
    e.Step(kFrame);
    // With the step above this makes 31 frames, just over the duration of 0.5 s, so emission has
    // ended: 120 x 0.5 = 60 particles. The object goes from x = 1 to x = 16.
    for (int i = 0; i < 30; ++i) {
        fx->transform()->Translate(Vec3(0.5f, 0, 0), true);  // 30 units a second
        e.Step(kFrame);
    }
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_NEAR(fx->particleCount(), 60, 2);
    // Spread along the 15 units travelled, not bunched at frame positions.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : fx->particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    EXPECT_LT(minX, 2);
    EXPECT_GT(maxX, 14);
}

TEST_F(ParticleEffectTest, PausedGameFreezesParticlesUnlessTheyRunOnRealTime) {
    ParticleEffect* frozen = Make(ParticleEffect::Kind::Burst, 10, 0.3f);
    ParticleEffect* realtime = Make(ParticleEffect::Kind::Burst, 10, 0.3f);
    realtime->useUnscaledTime = true;
    e.Step(kFrame);
    // Set after the first step, so both bursts are already out when the clock stops. Each test has
    // its own fixture and engine, so the scale does not carry over.
    e.time.timeScale = 0;
    Run(1);
    EXPECT_EQ(frozen->particleCount(), 10);
    EXPECT_EQ(realtime->particleCount(), 0);
}

TEST_F(ParticleEffectTest, DisablingClearsAndDestroyWhenDoneRemovesTheObject) {
    ParticleEffect* fx = Make(ParticleEffect::Kind::Burst, 10, 0.2f);
    e.Step(kFrame);
    fx->gameObject->SetActive(false);
    // Read without a step in between: deactivating the object clears the effect right away.
    EXPECT_EQ(fx->particleCount(), 0);
    fx->gameObject->SetActive(true);
    e.Step(kFrame);
    EXPECT_EQ(fx->particleCount(), 10) << "a pooled effect plays again when it comes back";

    // The Ref can still be tested once the object is destroyed; the raw fx pointer must not be
    // used after the Run below.
    Ref<GameObject> go(fx->gameObject);
    fx->destroyWhenDone = true;
    Run(0.4f);
    EXPECT_FALSE(go);
}

TEST(RenderLineBoltTest, PinnedEndsJaggedMiddleAndALimitedLife) {
    Engine e;
    auto* bolt = e.CreateGameObject("bolt")->AddComponent<LineBolt>();
    bolt->segments = 6;
    bolt->lifetime = 0.2f;
    bolt->Fire(Vec3(0, 1, 0), Vec3(10, 1, 0));
    std::vector<Vec3> pts = bolt->Points();
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_EQ(pts.front(), Vec3(0, 1, 0));
    EXPECT_EQ(pts.back(), Vec3(10, 1, 0));
    float sideways = 0;
    for (const Vec3& p : pts) {
        sideways = std::max(sideways, glm::length(Vec2(p.y - 1, p.z)));
        // The bolt runs along x at height 1, so y - 1 and z are its sideways offset. The limit
        // grows with its length of 10.
        EXPECT_LE(glm::length(Vec2(p.y - 1, p.z)), 10 * bolt->jaggedness * 1.5f);
    }
    EXPECT_GT(sideways, 0.05f);

    bolt->end = Vec3(0, 1, 10);  // the target moved: the bolt follows it
    EXPECT_EQ(bolt->Points().back(), Vec3(0, 1, 10));

    EXPECT_FLOAT_EQ(bolt->strength(), 1);
    // Six frames are 0.1 s, half of the lifetime; the ten further down bring it to about 0.27 s,
    // past the end.
    for (int i = 0; i < 6; ++i) e.Step(kFrame);
    EXPECT_GT(bolt->strength(), 0);
    EXPECT_LT(bolt->strength(), 1);
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
    EXPECT_FALSE(bolt->isActive());
    EXPECT_EQ(bolt->strength(), 0);
}

TEST_F(ParticleEffectTest, UnwatchedEffectsKeepNoParticlesButPlayAsLongAsWatchedOnes) {
    // A burst, a timed trail and a stopped smoke, each watched and unwatched: the frames on which
    // they stop playing agree to within the longest a particle can live past the shortest.
    struct Case {
        ParticleEffect::Kind kind;
        int count;
        float lifetime, duration, stopAt;
    };
    const Case cases[] = {{ParticleEffect::Kind::Burst, 25, 0.5f, 0, -1},
                          {ParticleEffect::Kind::Trail, 40, 0.4f, 1.0f, -1},
                          {ParticleEffect::Kind::Smoke, 30, 1.0f, 0, 0.7f}};
    for (const Case& c : cases) {
        int lastPlaying[2] = {-1, -1};
        for (int unseen = 0; unseen < 2; ++unseen) {
            Engine engine;
            // This engine has no window, so nothing watches the effect; the flag decides whether
            // that matters.
            engine.skipUnseenWork = unseen == 1;
            GameObject* go = engine.CreateGameObject("fx");
            auto* fx = go->AddComponent<ParticleEffect>();
            fx->kind = c.kind;
            fx->count = c.count;
            fx->lifetime = c.lifetime;
            fx->duration = c.duration;
            // 300 frames are 5 s, enough for the longest case: a stop at 0.7 s plus a life of up
            // to 1.25 s.
            for (int f = 0; f < 300; ++f) {
                if (c.stopAt > 0 && f == static_cast<int>(c.stopAt / kFrame)) fx->Stop();
                go->transform.SetPosition(Vec3(0.05f * static_cast<float>(f), 0, 0));
                engine.Step(kFrame);
                // Overwritten on each playing frame, so the last one stands. For the burst the two
                // runs may differ by 0.5 x 0.5 x 60 + 1 = 16 frames.
                if (fx->isPlaying()) lastPlaying[unseen] = f;
                if (unseen) {
                    EXPECT_EQ(fx->particleCount(), 0);
                }
            }
            EXPECT_GT(lastPlaying[unseen], 10) << static_cast<int>(c.kind);
        }
        // Particles live 0.75 to 1.25 of the lifetime; the two draw theirs differently.
        EXPECT_NEAR(lastPlaying[0], lastPlaying[1], 0.5f * c.lifetime / kFrame + 1) << static_cast<int>(c.kind);
    }
}
