// Cost of one 0.02 s physics step with a wave of enemies crowding the character, at 100, 300,
// 1,000 and 2,000 enemies: upright capsules (rotation frozen on X and Z) steered toward the
// character every fixed step, so they stay pressed against it and against each other, on a
// static ground slab. Measured once the crowd has closed in and settled.
//
// "tuned" is the engine's world, stepped through the engine's frame (steering FixedUpdates, the
// step, pose write-back, contact bookkeeping). "stock" is the same scene in a Bullet world made
// with every default, stepped directly: no engine around it at all. The two are stepped in turn,
// so their times are read under the same machine load; each figure is the median step.
//
// For each size it prints
//   crowd N: tuned T us, stock S us, overlap O mm, allocations A
// T and S are microseconds per step, O the deepest any two capsules (or a capsule and the
// character) sink into each other in the tuned world over the measured steps, A the allocations
// the tuned world made in those steps.
//
// Options: --sizes 100,300 (the crowds to measure), --steps N (measured steps, default 100),
// --listening (every enemy listens for collisions, so the world tracks its contact pairs),
// --tuned-only (no stock world: for profiling the engine's step, which is TunedStep), --detail
// (a second line per size: pairs, contact points, the crowd's radius, the stock world's overlap).
#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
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
void BulletFree(void* p) {
    std::free(p);
}
}  // namespace

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 400;  // 8 s: the whole wave has closed in
constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;
constexpr float kHeroRadius = 0.4f;
constexpr float kMass = 70.0f;
constexpr float kSpeed = 3.5f;     // m/s toward the character
constexpr float kSteering = 8.0f;  // 1/s: how hard an enemy corrects its velocity
constexpr int kGroundLayer = 6;
constexpr int kPlayerLayer = 3;
constexpr int kEnemyLayer = 8;

// Feet of enemy i: rings around the character, 1 m apart (2,000 enemies reach out to 24 m).
Vec3 SpawnPoint(int i) {
    int ring = 0, first = 0;
    while (i >= first + 8 * (ring + 1)) first += 8 * ++ring;
    int slots = 8 * (ring + 1);
    float angle = 2 * math::kPi * static_cast<float>(i - first) / static_cast<float>(slots) +
                  0.3f * static_cast<float>(ring);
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
    void FixedUpdate() override {
        body->AddForce(Steering(transform()->position(), body->velocity()), ForceMode::Acceleration);
    }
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

    TunedCrowd(int n, bool listening) {
        GameObject* ground = e.CreateGameObject("ground");
        ground->SetLayer(kGroundLayer);
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

        GameObject* hero = e.CreateGameObject("character");
        hero->SetLayer(kPlayerLayer);
        auto* heroBody = hero->AddComponent<Rigidbody>();
        heroBody->SetKinematic(true);
        auto* heroShape = hero->AddComponent<CapsuleCollider>();
        heroShape->SetRadius(kHeroRadius);
        heroShape->SetHeight(kHeight);
        heroShape->SetCenter({0, kHeight / 2, 0});

        for (int i = 0; i < n; ++i) {
            GameObject* go = e.CreateGameObject("enemy");
            go->SetLayer(kEnemyLayer);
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
    }
    void Step() { e.Step(kStep); }
    int size() const { return static_cast<int>(enemies.size()); }
    Vec3 Feet(int i) const { return enemies[static_cast<size_t>(i)]->transform()->position(); }
    Vec3 Velocity(int i) const { return enemies[static_cast<size_t>(i)]->velocity(); }
};

// Out of line so a profiler can be told to count this and nothing else.
[[gnu::noinline]] void TunedStep(TunedCrowd& crowd) {
    crowd.Step();
}

// ---- Bullet as it comes ----------------------------------------------------------------------

struct StockCrowd {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btCapsuleShape heroShape{kHeroRadius, kHeight - 2 * kHeroRadius};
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

    explicit StockCrowd(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add(0, &groundShape, btVector3(0, -0.5f, 0));
        btRigidBody* hero = Add(0, &heroShape, btVector3(0, kHeight / 2, 0));
        hero->setCollisionFlags(hero->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        hero->setActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < n; ++i) {
            Vec3 p = SpawnPoint(i);
            btRigidBody* rb = Add(kMass, &enemyShape, btVector3(p.x, kHeight / 2, p.z));
            rb->setAngularFactor(btVector3(0, 1, 0));
            enemies.push_back(rb);
        }
    }
    ~StockCrowd() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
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
    int size() const { return static_cast<int>(enemies.size()); }
    Vec3 Feet(int i) const {
        const btVector3& c = enemies[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
        return {c.x(), c.y() - kHeight / 2, c.z()};
    }
    Vec3 Velocity(int i) const {
        const btVector3& v = enemies[static_cast<size_t>(i)]->getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
};

[[gnu::noinline]] void StockStep(StockCrowd& crowd) {
    crowd.Step();
}

// ---- how sound the crowd is ------------------------------------------------------------------

// An upright capsule: its axis runs from y0 to y1 above (x, z).
struct Upright {
    float x, z, y0, y1, radius;
};

// How deep two upright capsules reach into each other (negative while apart).
float Overlap(const Upright& a, const Upright& b) {
    float gap = std::max({0.0f, a.y0 - b.y1, b.y0 - a.y1});
    float dx = a.x - b.x, dz = a.z - b.z;
    return a.radius + b.radius - std::sqrt(dx * dx + dz * dz + gap * gap);
}

struct Soundness {
    float overlap = 0;  // m, deepest
    float radius = 0;   // m, the crowd's
    float speed = 0;    // m/s, the mean of the enemies'
    float fastest = 0;  // m/s
};

// The deepest overlap of any two capsules, the character's included: the capsules sorted along
// x, each compared with those less than two radii further on.
template <class Crowd>
Soundness Measure(const Crowd& crowd) {
    std::vector<Upright> caps;
    caps.reserve(static_cast<size_t>(crowd.size()) + 1);
    caps.push_back({0, 0, kHeroRadius, kHeight - kHeroRadius, kHeroRadius});
    Soundness s;
    for (int i = 0; i < crowd.size(); ++i) {
        Vec3 p = crowd.Feet(i);
        caps.push_back({p.x, p.z, p.y + kRadius, p.y + kHeight - kRadius, kRadius});
        s.radius = std::max(s.radius, std::hypot(p.x, p.z));
        float v = glm::length(crowd.Velocity(i));
        s.speed += v / static_cast<float>(crowd.size());
        s.fastest = std::max(s.fastest, v);
    }
    std::sort(caps.begin(), caps.end(), [](const Upright& a, const Upright& b) { return a.x < b.x; });
    for (size_t i = 0; i < caps.size(); ++i)
        for (size_t k = i + 1; k < caps.size() && caps[k].x - caps[i].x < 2 * kHeroRadius; ++k)
            s.overlap = std::max(s.overlap, Overlap(caps[i], caps[k]));
    return s;
}

int StockPoints(StockCrowd& s) {
    int points = 0;
    for (int i = 0; i < s.dispatcher.getNumManifolds(); ++i)
        points += s.dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

// ---- the run ---------------------------------------------------------------------------------

struct Options {
    std::vector<int> sizes{100, 300, 1000, 2000};
    int steps = 100;
    bool listening = false;
    bool tunedOnly = false;
    bool detail = false;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

void RunSize(int n, const Options& o) {
    using Clock = std::chrono::steady_clock;
    auto us = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    TunedCrowd tuned(n, o.listening);
    std::unique_ptr<StockCrowd> stock;
    if (!o.tunedOnly) stock = std::make_unique<StockCrowd>(n);
    for (int i = 0; i < kSettleSteps; ++i) {
        tuned.Step();
        if (stock) stock->Step();
    }
    std::vector<double> tunedTimes, stockTimes;
    long allocations = 0;
    float overlap = 0, stockOverlap = 0;
    for (int i = 0; i < o.steps; ++i) {
        long before = g_allocations.load();
        auto t0 = Clock::now();
        TunedStep(tuned);
        auto t1 = Clock::now();
        allocations += g_allocations.load() - before;
        tunedTimes.push_back(us(t0, t1));
        if (stock) {
            auto t2 = Clock::now();
            StockStep(*stock);
            stockTimes.push_back(us(t2, Clock::now()));
            if (o.detail) stockOverlap = std::max(stockOverlap, Measure(*stock).overlap);
        }
        overlap = std::max(overlap, Measure(tuned).overlap);
    }
    std::printf("crowd %d: tuned %.0f us, stock %.0f us, overlap %.0f mm, allocations %ld\n", n,
                Median(tunedTimes), Median(stockTimes), overlap * 1000, allocations);
    if (o.detail) {
        // How the crowd stands at the end, and what the solver had to work through.
        Soundness t = Measure(tuned);
        Soundness s = stock ? Measure(*stock) : Soundness{};
        PhysicsWorld& world = PhysicsWorld::Get(tuned.e);
        double ratio = Median(tunedTimes) > 0 ? Median(stockTimes) / Median(tunedTimes) : 0.0;
        std::printf(
            "  stock/tuned %.2f; stock overlap %.0f mm; crowd radius %.1f m (stock %.1f), speed %.2f m/s "
            "(stock %.2f), fastest %.1f m/s (stock %.1f); manifolds %d (stock %d), contact points %d "
            "(stock %d)\n",
            ratio, stockOverlap * 1000, t.radius, s.radius, t.speed, s.speed, t.fastest, s.fastest,
            world.manifoldCount(), stock ? stock->dispatcher.getNumManifolds() : 0, world.contactPointCount(),
            stock ? StockPoints(*stock) : 0);
    }
    std::fflush(stdout);
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sizes" && i + 1 < argc) {
            o.sizes.clear();
            for (char* s = argv[++i]; *s;) {
                char* end = nullptr;
                long v = std::strtol(s, &end, 10);
                if (end == s || v <= 0) return false;
                o.sizes.push_back(static_cast<int>(v));
                s = *end == ',' ? end + 1 : end;
            }
        } else if (a == "--steps" && i + 1 < argc) {
            o.steps = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--listening") {
            o.listening = true;
        } else if (a == "--tuned-only") {
            o.tunedOnly = true;
        } else if (a == "--detail") {
            o.detail = true;
        } else {
            return false;
        }
    }
    return !o.sizes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: physics_bench [--sizes 100,300,...] [--steps N] [--listening] [--tuned-only] "
                     "[--detail]\n");
        return 1;
    }
    for (int n : o.sizes) RunSize(n, o);
    return 0;
}
