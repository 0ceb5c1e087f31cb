#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, spread over the step: Δv = F·dt/m
    Acceleration,    // m/s², whatever the mass: Δv = a·dt
    Impulse,         // N·s, at once: Δv = J/m
    VelocityChange,  // m/s, at once, whatever the mass
};

// Axes a body may not move along or turn about, in world space.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A simulated body. Its shape is made of the colliders on its object and on children that have
// no body of their own. A dynamic body writes its pose to the transform after every step, and
// a transform moved by game code since then teleports it (keeping its velocity). A kinematic
// body follows its transform (teleporting, no push) and MovePosition/MoveRotation (moving
// through the step, so it pushes what is in the way); its velocity reports the motion of the
// last step. Leaving the world (disabled, object inactive) clears the velocities. Child colliders
// keep the place relative to the body they had when it took them in; moving one relative to the
// body takes effect when it is enabled again.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Linear and angular damping, per second, 0 to 1.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t freezeFlags);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    // Radians per second, world space.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    // Pose of the object as the simulation has it.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    // Moves to the pose during the next step.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Torque in N·m (or the matching unit of the mode), world space.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class CharacterJoint;

    bool live() const;
    void Changed();

    // What the world's loops over every body read each step, side by side, so that a body with
    // nothing to do (a limb carried by its bone) costs them one cache line.
    bool kinematic_ = false;
    bool registered_ = false;
    bool dirty_ = false;
    bool inWorld_ = false;
    // In Bullet's own world. A kinematic body without a solid collider (a ragdoll part while the
    // ragdoll is off) is kept out of it: it can touch nothing, and in a crowd its box in the
    // broadphase tree cost more than all the real contacts.
    bool inBullet_ = false;
    bool wasActive_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    // A kinematic body that can touch nothing (out of Bullet's world, no triggers) is carried by
    // its transform: the world neither reads its pose nor works out its motion each step (a limb
    // following its bone in an upright enemy's rig; a crowd has hundreds). When it is taken up
    // (the ragdoll switches on, a trigger joins it) it starts from rest where it stands, and the
    // knock that took it up gives it its motion.
    mutable bool carried_ = false;
    bool CanTouchNothing() const { return kinematic_ && !inBullet_ && triggers_.empty(); }
    int layer_ = -1;
    uint32_t writtenVersion_ = 0;
    // Bookkeeping of the world this body is registered with.
    std::unique_ptr<btRigidBody> rb_;
    std::vector<Collider*> triggers_;  // triggers moving with this body, with objects of their own

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    uint32_t constraints_ = kFreezeNone;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> compound_;
    std::vector<Collider*> solids_;    // parts of the shape, in the order of the compound's children
    Vec3 offsetPosition_{0, 0, 0};     // simulated frame (centre of mass) relative to the object
    Quat offsetRotation_{1, 0, 0, 0};
    // Turns the simulated pose `x`, reached over `dt`, into the kinematic velocities, and keeps it
    // as the start of the next step.
    void TakeKinematicStep(const btTransform& x, float dt) const;

    // A kinematic body out of Bullet's world with triggers alone (a skill's shot) owes the motion
    // of its steps until someone asks for it: the game reads those velocities, Bullet only through
    // a joint (which settles them before the step). Only the poses it ended its last two steps in
    // are kept; settling works out what taking each step at once would have left.
    void OweKinematicStep(const btTransform& x, float dt) const;
    void SettleKinematicStep() const;
    mutable bool stepOwed_ = false;
    mutable bool fromOwed_ = false;
    mutable btTransform owedFrom_, owedTo_;
    mutable float owedDt_ = 0;

    mutable Vec3 lastPosition_{0, 0, 0};  // object pose after the last step, for kinematic velocities
    mutable Quat lastRotation_{1, 0, 0, 0};
    mutable Vec3 stepStartVelocity_{0, 0, 0};
    // Brings the simulated state up to date before anything reads or changes it: settles owed
    // motion, and leaves the carried state (the simulated pose from the transform, at rest).
    void LeaveCarried() const;
    Vec3 movePosition_{0, 0, 0};
    Quat moveRotation_{1, 0, 0, 0};
    int serial_ = 0;
    int depth_ = 0;
};

}  // namespace engine
