#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter and OnCollisionExit receive, seen from the object being called. Exit
// carries no contacts. Valid only during the callback: copy what you keep.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null for static geometry
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's when it has no body
    Transform* transform = nullptr;
    // Velocity of the other object relative to this one at the moment of contact.
    Vec3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied to this object in the step that made the contact.
    Vec3 impulse{0, 0, 0};
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
