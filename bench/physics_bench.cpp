// Cost of one 0.02 s physics step with a wave of 300 enemies crowding the character: upright
// capsules (rotation frozen on X and Z) steered toward the character every fixed step, so they
// stay pressed against it and against each other, on a static ground slab. Measured once the
// crowd has closed in and settled.
//
// "tuned" is the engine's world, stepped through the engine's frame (steering FixedUpdates, the
// step, pose write-back, contact bookkeeping). "stock" is the same scene in a Bullet world made
// with every default, stepped directly: no engine around it at all. "compare" steps both in turn
// in each iteration, so the ratio is read under the same machine load.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TimesReporter.h"
#include "tests/support/CountedAllocations.h"

using namespace engine;

// Every allocation in the process is counted, Bullet's own included, so the run shows what a
// step allocates.
namespace {
std::atomic<long>& g_allocations = countedalloc::allocations;
void* CountedBulletAlloc(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

namespace {

constexpr int kEnemies = 300;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 400;  // 8 s: the whole wave has closed in
constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;
constexpr float kMass = 70.0f;
constexpr float kSpeed = 3.5f;     // m/s toward the character
constexpr float kSteering = 8.0f;  // 1/s: how hard an enemy corrects its velocity
constexpr int kGroundLayer = 6;
constexpr int kPlayerLayer = 3;
constexpr int kEnemyLayer = 8;

// Feet of enemy i: rings around the character, 1 m apart, out to about 13 m.
Vec3 SpawnPoint(int i) {
    int ring = 0, first = 0;
    while (i >= first + 8 * (ring + 1)) first += 8 * ++ring;
    int slots = 8 * (ring + 1);
    float angle = 2 * math::kPi * static_cast<float>(i - first) / static_cast<float>(slots) + 0.3f * static_cast<float>(ring);
    float r = 2.0f + 1.0f * static_cast<float>(ring);
    return {r * std::cos(angle), 0, r * std::sin(angle)};
}

// Acceleration that turns the horizontal velocity toward the character at kSpeed.
Vec3 Steering(const Vec3& feet, const Vec3& velocity) {
    Vec3 to(-feet.x, 0, -feet.z);
    float d = glm::length(to);
    Vec3 desired = d > 1e-3f ? to * (kSpeed / d) : Vec3(0.0f);
    return (desired - Vec3(velocity.x, 0, velocity.z)) * kSteering;
}

// ---- the engine's world ----------------------------------------------------------------------

struct Chaser : Component {
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->AddForce(Steering(transform()->position(), body->velocity()), ForceMode::Acceleration); }
};

// An enemy that wants to know what it bumps into, as one that hurts the character on touch does.
struct Toucher : Component {
    int touches = 0;
    void OnCollisionEnter(const Collision&) override { ++touches; }
    void OnCollisionExit(const Collision&) override { --touches; }
};

struct TunedCrowd {
    Engine e;
    std::vector<Rigidbody*> enemies;

    explicit TunedCrowd(bool listening = false) {
        GameObject* ground = e.CreateGameObject("ground");
        ground->layer = kGroundLayer;
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

        GameObject* hero = e.CreateGameObject("character");
        hero->layer = kPlayerLayer;
        auto* heroBody = hero->AddComponent<Rigidbody>();
        heroBody->SetKinematic(true);
        auto* heroShape = hero->AddComponent<CapsuleCollider>();
        heroShape->SetRadius(0.4f);
        heroShape->SetHeight(kHeight);
        heroShape->SetCenter({0, kHeight / 2, 0});

        for (int i = 0; i < kEnemies; ++i) {
            GameObject* go = e.CreateGameObject("enemy");
            go->layer = kEnemyLayer;
            go->transform.SetPosition(SpawnPoint(i));
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(kMass);
            rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(kRadius);
            capsule->SetHeight(kHeight);
            capsule->SetCenter({0, kHeight / 2, 0});
            go->AddComponent<Chaser>()->body = rb;
            if (listening) go->AddComponent<Toucher>();
            enemies.push_back(rb);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() { e.Step(kStep); }
    Vec3 Feet(int i) const { return enemies[static_cast<size_t>(i)]->transform()->position(); }
};

// ---- Bullet as it comes ----------------------------------------------------------------------

struct StockCrowd {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btCapsuleShape heroShape{0.4f, kHeight - 0.8f};
    btCapsuleShape enemyShape{kRadius, kHeight - 2 * kRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> enemies;

    btRigidBody* Add(float mass, btCollisionShape* shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    StockCrowd() {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add(0, &groundShape, btVector3(0, -0.5f, 0));
        btRigidBody* hero = Add(0, &heroShape, btVector3(0, kHeight / 2, 0));
        hero->setCollisionFlags(hero->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        hero->setActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < kEnemies; ++i) {
            Vec3 p = SpawnPoint(i);
            btRigidBody* rb = Add(kMass, &enemyShape, btVector3(p.x, kHeight / 2, p.z));
            rb->setAngularFactor(btVector3(0, 1, 0));
            enemies.push_back(rb);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() {
        for (btRigidBody* rb : enemies) {
            const btVector3& c = rb->getWorldTransform().getOrigin();
            const btVector3& v = rb->getLinearVelocity();
            Vec3 a = Steering({c.x(), 0, c.z()}, {v.x(), v.y(), v.z()});
            rb->applyCentralForce(btVector3(a.x, a.y, a.z) * kMass);
            rb->activate();
        }
        world.stepSimulation(kStep, 1, kStep);
    }
    Vec3 Feet(int i) const {
        const btVector3& c = enemies[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
        return {c.x(), c.y() - kHeight / 2, c.z()};
    }
};

// How tight and how sound the crowd is: its radius, and the deepest overlap of two enemies.
template <class Crowd>
void ReportCrowd(benchmark::State& state, const Crowd& crowd) {
    float radius = 0, overlap = 0, lowest = 0;
    for (int i = 0; i < kEnemies; ++i) {
        Vec3 p = crowd.Feet(i);
        radius = std::max(radius, std::hypot(p.x, p.z));
        lowest = std::min(lowest, p.y);
        for (int k = i + 1; k < kEnemies; ++k) {
            Vec3 q = crowd.Feet(k);
            overlap = std::max(overlap, 2 * kRadius - std::hypot(p.x - q.x, p.z - q.z));
        }
    }
    state.counters["crowd_radius_m"] = radius;
    state.counters["max_overlap_mm"] = overlap * 1000;
    state.counters["lowest_feet_mm"] = lowest * 1000;
}

template <class Crowd>
void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_CrowdStepTuned(benchmark::State& state) {
    TunedCrowd crowd;
    long before = g_allocations.load();
    for (auto _ : state) crowd.Step();
    CountAllocations<TunedCrowd>(state, before);
    ReportCrowd(state, crowd);
}
BENCHMARK(BM_CrowdStepTuned)->Unit(benchmark::kMicrosecond);

// The same with every enemy listening for collisions: the contact pairs are gathered, sorted and
// compared with the last step's.
void BM_CrowdStepTunedListening(benchmark::State& state) {
    TunedCrowd crowd(true);
    long before = g_allocations.load();
    for (auto _ : state) crowd.Step();
    CountAllocations<TunedCrowd>(state, before);
    state.counters["pairs"] = PhysicsWorld::Get(crowd.e).contactPairCount();
    ReportCrowd(state, crowd);
}
BENCHMARK(BM_CrowdStepTunedListening)->Unit(benchmark::kMicrosecond);

void BM_CrowdStepStock(benchmark::State& state) {
    StockCrowd crowd;
    long before = g_allocations.load();
    for (auto _ : state) crowd.Step();
    CountAllocations<StockCrowd>(state, before);
    ReportCrowd(state, crowd);
}
BENCHMARK(BM_CrowdStepStock)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn; the iteration's time is the tuned step's.
void BM_CrowdStepCompare(benchmark::State& state) {
    TunedCrowd tuned;
    StockCrowd stock;
    using Clock = std::chrono::steady_clock;
    double tunedTotal = 0, stockTotal = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        tuned.Step();
        auto t1 = Clock::now();
        stock.Step();
        auto t2 = Clock::now();
        double a = std::chrono::duration<double>(t1 - t0).count();
        tunedTotal += a;
        stockTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["tuned_us"] = tunedTotal / n * 1e6;
    state.counters["stock_us"] = stockTotal / n * 1e6;
    state.counters["stock/tuned"] = tunedTotal > 0 ? stockTotal / tunedTotal : 0;
}
BENCHMARK(BM_CrowdStepCompare)->UseManualTime()->Unit(benchmark::kMicrosecond);

using RatioReporter = bench::TimesReporter;

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tuned = reporter.realTime.find("BM_CrowdStepTuned");
    auto stock = reporter.realTime.find("BM_CrowdStepStock");
    if (tuned != reporter.realTime.end() && stock != reporter.realTime.end() && tuned->second > 0)
        std::printf("stock / tuned step time: %.2fx (%d capsules, tuned %.0f us, budget 1000 us)\n",
                    stock->second / tuned->second, kEnemies, tuned->second);
    benchmark::Shutdown();
    return 0;
}
