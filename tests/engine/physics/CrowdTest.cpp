#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "PhysicsFixture.h"

// The counter of support/CountedAllocations.h, which another file of this program includes to
// count every operator new.
namespace countedalloc {
inline std::atomic<long> allocations{0};
}

namespace physics_test {

namespace {

std::atomic<long> g_bulletAllocations{0};
void* CountedBulletAlloc(size_t n) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void BulletFree(void* p) {
    std::free(p);
}

constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;
constexpr float kHeroRadius = 0.4f;

// Pushes its body toward the character at 3.5 m/s, as hard as a chasing enemy does.
struct Chaser : Component {
    Rigidbody* body = nullptr;
    void FixedUpdate() override {
        Vec3 p = transform()->position();
        Vec3 to(-p.x, 0, -p.z);
        float d = glm::length(to);
        Vec3 desired = d > 1e-3f ? to * (3.5f / d) : Vec3(0.0f);
        Vec3 v = body->velocity();
        body->AddForce((desired - Vec3(v.x, 0, v.z)) * 8.0f, ForceMode::Acceleration);
    }
};

class CrowdFixture : public PhysicsFixture {
protected:
    std::vector<Rigidbody*> enemies;

    // A standing character and `n` upright enemy capsules on rings 1 m apart around it.
    void Crowd(int n) {
        GameObject* ground = e.CreateGameObject("ground");
        ground->SetLayer(kGroundLayer);
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        GameObject* hero = e.CreateGameObject("character");
        auto* heroBody = hero->AddComponent<Rigidbody>();
        heroBody->SetKinematic(true);
        auto* heroShape = hero->AddComponent<CapsuleCollider>();
        heroShape->SetRadius(kHeroRadius);
        heroShape->SetHeight(kHeight);
        heroShape->SetCenter({0, kHeight / 2, 0});
        int ring = 0, first = 0;
        for (int i = 0; i < n; ++i) {
            if (i >= first + 8 * (ring + 1)) first += 8 * ++ring;
            float angle = 2 * math::kPi * static_cast<float>(i - first) / static_cast<float>(8 * (ring + 1));
            float r = 2.0f + static_cast<float>(ring);
            GameObject* go = e.CreateGameObject("enemy");
            go->transform.SetPosition({r * std::cos(angle), 0, r * std::sin(angle)});
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(70);
            rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(kRadius);
            capsule->SetHeight(kHeight);
            capsule->SetCenter({0, kHeight / 2, 0});
            go->AddComponent<Chaser>()->body = rb;
            enemies.push_back(rb);
        }
    }

    // How deep any two enemies, or an enemy and the character, reach into each other (m).
    float DeepestOverlap() const {
        struct Upright {
            float x, z, y0, y1, r;
        };
        std::vector<Upright> caps{{0, 0, kHeroRadius, kHeight - kHeroRadius, kHeroRadius}};
        for (Rigidbody* rb : enemies) {
            Vec3 p = rb->transform()->position();
            caps.push_back({p.x, p.z, p.y + kRadius, p.y + kHeight - kRadius, kRadius});
        }
        float deepest = 0;
        for (size_t i = 0; i < caps.size(); ++i)
            for (size_t k = i + 1; k < caps.size(); ++k) {
                const Upright& a = caps[i];
                const Upright& b = caps[k];
                float gap = std::max({0.0f, a.y0 - b.y1, b.y0 - a.y1});
                float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z) + gap * gap);
                deepest = std::max(deepest, a.r + b.r - d);
            }
        return deepest;
    }
};

}  // namespace

// A thousand enemies pushing into the character carry the push of everyone behind them to the
// middle. Solved a few passes a step from most of the last step's impulses, the middle gave way
// and capsules sank almost through each other; the crowd must stand as solid bodies do, and once
// it has closed in a step takes no memory (the pools it uses have grown to fit it).
TEST_F(CrowdFixture, AThousandEnemiesPressedOnTheCharacterKeepApartAndAStepAllocatesNothing) {
    Crowd(1000);
    Steps(400);
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    float deepest = 0;
    for (int i = 0; i < 25; ++i) {
        long before = countedalloc::allocations.load() + g_bulletAllocations.load();
        Steps(2);
        long allocated = countedalloc::allocations.load() + g_bulletAllocations.load() - before;
        EXPECT_EQ(allocated, 0) << "steps " << 2 * i << " and " << 2 * i + 1;
        deepest = std::max(deepest, DeepestOverlap());
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
    EXPECT_LT(deepest, 0.1f);
    // Closed in: no enemy is still out where the wave began.
    float farthest = 0;
    for (Rigidbody* rb : enemies) farthest = std::max(farthest, glm::length(rb->transform()->position()));
    EXPECT_LT(farthest, 14.0f);
}

}  // namespace physics_test
