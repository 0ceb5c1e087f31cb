/*
 * Wraps a Bullet body that joins the PhysicsWorld when enabled and leaves it when disabled.
 * Setters keep their value and either pass it straight to Bullet or report it to the world through
 * Changed. Kinematic steps can be noted as owed and turned into velocities only when needed.
 * LeaveCarried settles such a step and, for a carried body, writes the Transform's pose into
 * Bullet, so the velocity getters and setters call it first. Pose queries read the Transform while
 * the body is carried or not live, and Bullet otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

// The Bullet body exists from construction on, so setters can write to it before it is registered.
Rigidbody::Rigidbody() {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr, btVector3(0, 0, 0));
    rb_ = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
    if (registered_ && world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get(engine()).AddBody(this); }

void Rigidbody::OnDisable() {
    if (registered_ && world_) world_->RemoveBody(this);
}

bool Rigidbody::live() const { return registered_ && inWorld_; }

// Divides the change of pose since the last one by dt, which must not be zero. The turn is read as
// axis and angle: a quarter turn about Y in 0.5 s gives about 3.14 rad/s about Y.
void Rigidbody::TakeKinematicStep(const btTransform& x, float dt) const {
    // The motion of the last step, however it came about (moved by the game or by
    // MovePosition), so a ragdoll switched on can carry it on.
    Vec3 p = FromBt(x.getOrigin());
    Quat q = FromBt(x.getRotation());
    Vec3 w(0.0f);
    Quat dq = q * glm::inverse(lastRotation_);
    // A quaternion and its negative are the same rotation; a positive w picks the shorter way
    // round.
    if (dq.w < 0) dq = -dq;
    float s = std::sqrt(std::max(0.0f, 1.0f - dq.w * dq.w));
    // With almost no turn the axis would be a division by nearly zero, so w stays zero. The min
    // keeps rounding from pushing acos out of its range.
    if (s > 1e-6f) w = Vec3(dq.x, dq.y, dq.z) / s * (2.0f * std::acos(std::min(dq.w, 1.0f)) / dt);
    rb_->setLinearVelocity(ToBt((p - lastPosition_) / dt));
    rb_->setAngularVelocity(ToBt(w));
    lastPosition_ = p;
    lastRotation_ = q;
}

// Only the newest step stays owed, and the end of the one before becomes its start. After steps to
// A, B and C with no settling between, only B to C is turned into velocity.
void Rigidbody::OweKinematicStep(const btTransform& x, float dt) const {
    if (stepOwed_) {
        owedFrom_ = owedTo_;
        fromOwed_ = true;
    }
    owedTo_ = x;
    owedDt_ = dt;
    stepOwed_ = true;
}

void Rigidbody::SettleKinematicStep() const {
    if (!stepOwed_) return;
    stepOwed_ = false;
    if (fromOwed_) {
        // Where the step before left it, as taking that step would have kept it.
        lastPosition_ = FromBt(owedFrom_.getOrigin());
        lastRotation_ = FromBt(owedFrom_.getRotation());
        fromOwed_ = false;
    }
    TakeKinematicStep(owedTo_, owedDt_);
}

// Settling comes first because it writes velocities and the last pose, which a carried body then
// replaces with rest at the Transform's pose. It is const so that getters can call it.
void Rigidbody::LeaveCarried() const {
    SettleKinematicStep();
    if (!carried_) return;
    carried_ = false;
    const Transform* t = transform();
    btTransform x = ToBt(t->position(), t->rotation()) * ToBt(offsetPosition_, offsetRotation_);
    rb_->setWorldTransform(x);
    // Bullet interpolates from this pose, so it must move along with the world transform.
    rb_->setInterpolationWorldTransform(x);
    rb_->setLinearVelocity(btVector3(0, 0, 0));
    rb_->setAngularVelocity(btVector3(0, 0, 0));
    lastPosition_ = FromBt(x.getOrigin());
    lastRotation_ = FromBt(x.getRotation());
    stepStartVelocity_ = Vec3(0.0f);
}

void Rigidbody::Changed() {
    if (registered_ && world_) world_->BodyChanged(this);
}

void Rigidbody::SetMass(float kg) {
    // Bullet treats a mass of zero as static, so the mass is kept above it.
    mass_ = std::max(kg, 1e-4f);
    Changed();
}

void Rigidbody::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    Changed();
}

void Rigidbody::SetDrag(float d) {
    // Bullet's damping is the share of speed lost per second, hence the range 0 to 1.
    drag_ = std::clamp(d, 0.0f, 1.0f);
    rb_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::clamp(d, 0.0f, 1.0f);
    rb_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetConstraints(uint32_t freezeFlags) {
    LeaveCarried();
    constraints_ = freezeFlags & kFreezeAll;
    // A frozen axis gets factor 0, a free one 1.
    auto on = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    rb_->setLinearFactor(btVector3(on(kFreezePositionX), on(kFreezePositionY), on(kFreezePositionZ)));
    rb_->setAngularFactor(btVector3(on(kFreezeRotationX), on(kFreezeRotationY), on(kFreezeRotationZ)));
    // Frozen axes also stop the motion the body already has along them.
    rb_->setLinearVelocity(rb_->getLinearVelocity() * rb_->getLinearFactor());
    rb_->setAngularVelocity(rb_->getAngularVelocity() * rb_->getAngularFactor());
}

Vec3 Rigidbody::velocity() const {
    LeaveCarried();
    return FromBt(rb_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& v) {
    LeaveCarried();
    // Nothing moves along a frozen axis, however it is asked to.
    rb_->setLinearVelocity(ToBt(v) * rb_->getLinearFactor());
    // Setting zero does not wake a sleeping body.
    if (v != Vec3(0.0f)) rb_->activate();
}

Vec3 Rigidbody::angularVelocity() const {
    LeaveCarried();
    return FromBt(rb_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    LeaveCarried();
    rb_->setAngularVelocity(ToBt(w) * rb_->getAngularFactor());
    if (w != Vec3(0.0f)) rb_->activate();
}

Vec3 Rigidbody::position() const {
    if (!live() || carried_) return transform()->position();
    const btTransform& x = rb_->getWorldTransform();
    Quat r = FromBt(x.getRotation()) * glm::inverse(offsetRotation_);
    // Bullet's origin is the centre of mass, so the turned offset is taken off again: an unrotated
    // body with origin (0, 3, 0) and offset (0, 1, 0) is at (0, 2, 0).
    return FromBt(x.getOrigin()) - r * offsetPosition_;
}

Quat Rigidbody::rotation() const {
    if (!live() || carried_) return transform()->rotation();
    return glm::normalize(FromBt(rb_->getWorldTransform().getRotation()) * glm::inverse(offsetRotation_));
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!live() || carried_) return transform()->position() + transform()->rotation() * offsetPosition_;
    return FromBt(rb_->getWorldTransform().getOrigin());
}

// Only stores the target; a later call before it is used replaces it.
void Rigidbody::MovePosition(const Vec3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!live() || kinematic_ || force == Vec3(0.0f)) return;
    btVector3 f = ToBt(force);
    // Bullet divides by the mass, so the modes that ignore mass multiply by it first: at mass 2, a
    // velocity change of 3 becomes an impulse of 6.
    switch (mode) {
        case ForceMode::Force: rb_->applyCentralForce(f); break;
        case ForceMode::Acceleration: rb_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb_->applyCentralImpulse(f * mass_); break;
    }
    rb_->activate();
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!live() || kinematic_ || force == Vec3(0.0f)) return;
    btVector3 f = ToBt(force);
    // The lever arm runs from the centre of mass, in world axes.
    btVector3 rel = ToBt(worldPoint) - rb_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: rb_->applyForce(f, rel); break;
        case ForceMode::Acceleration: rb_->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: rb_->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: rb_->applyImpulse(f * mass_, rel); break;
    }
    rb_->activate();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    LeaveCarried();
    if (!live() || kinematic_ || torque == Vec3(0.0f)) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: rb_->applyTorque(t); break;
        case ForceMode::Impulse: rb_->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
            // Written straight to the velocity, so inertia plays no part: 10 rad/s² over a 0.02 s
            // step adds 0.2 rad/s.
            rb_->setAngularVelocity(rb_->getAngularVelocity() +
                                    t * rb_->getAngularFactor() * btScalar(engine().time.fixedDeltaTime));
            break;
        case ForceMode::VelocityChange:
            rb_->setAngularVelocity(rb_->getAngularVelocity() + t * rb_->getAngularFactor());
            break;
    }
    rb_->activate();
}

bool Rigidbody::IsSleeping() const { return live() && rb_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (live() && !kinematic_) rb_->activate(true);
}

void Rigidbody::Sleep() {
    LeaveCarried();
    if (!live() || kinematic_) return;
    // Cleared first, so the body does not resume its old motion when it wakes.
    rb_->setLinearVelocity(btVector3(0, 0, 0));
    rb_->setAngularVelocity(btVector3(0, 0, 0));
    rb_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
