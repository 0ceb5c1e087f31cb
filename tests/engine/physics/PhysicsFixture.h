/*
 * Gives physics tests a fresh engine and physics world, helpers that build scene objects, and a
 * component that logs contact callbacks. A test places bodies and zones, adds a Listener to the
 * objects it wants to hear from, advances time with Steps and then reads the log. Entries keep the
 * order in which the callbacks arrived.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

constexpr int kGroundLayer = 6;

// Records every contact callback its object hears, with the fixed step it came in.
struct Listener : Component {
    struct Heard {
        std::string what;
        // Meant for comparing by address: a test may have destroyed the collider since the entry
        // was made.
        Collider* other;
        int64_t step;
    };
    std::vector<Heard> heard;
    Collision lastEnter;
    // Optional hooks, skipped when empty. They run after the event is logged, so the entry exists
    // even if the hook destroys objects.
    std::function<void(Collider*)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;

    void Note(const char* what, Collider* other) { heard.push_back({what, other, engine().time.fixedStepCount}); }
    void OnTriggerEnter(Collider* other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider);
        lastEnter = c;
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& h : heard) n += h.what == what;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    Engine e;
    // Must stay declared after e, since members are initialised in declaration order.
    PhysicsWorld& world = PhysicsWorld::Get(e);

    void Steps(int n) {
        // Steps(50) advances one second.
        for (int i = 0; i < n; ++i) e.Step(0.02f);
    }

    // A 40 x 40 m slab whose top is at y = 0.
    BoxCollider* Ground() {
        GameObject* go = e.CreateGameObject("ground");
        go->SetLayer(kGroundLayer);
        // The box is centred on its object, so half its height of 1 brings the top to -0.5 + 0.5 =
        // 0.
        go->transform.SetPosition({0, -0.5f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({40, 1, 40});
        return box;
    }

    Rigidbody* Ball(const Vec3& at, float radius = 0.5f, float mass = 1.0f, bool kinematic = false,
                    const char* name = "ball") {
        GameObject* go = e.CreateGameObject(name);
        go->transform.SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetKinematic(kinematic);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return rb;
    }

    // Size is full edge lengths: 2 at the origin spans -1 to 1. No Rigidbody is added, so tests
    // move the zone through its transform.
    BoxCollider* TriggerBox(const Vec3& at, const Vec3& size) {
        GameObject* go = e.CreateGameObject("zone");
        go->transform.SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
        return box;
    }
};

}  // namespace physics_test
