/*
 * Holds a joint's settings and tells the physics world when they matter. Enabling adds the joint
 * to the world; while it is registered, setters that alter the constraint mark it dirty and alert
 * the world, and those that move the frame also discard the stored connected frame first. The
 * constraint itself is not built here.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    // Covers a joint destroyed while still registered, so the world is not left with a dangling
    // pointer.
    if (registered_ && world_) world_->RemoveJoint(this);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Get(engine()).AddJoint(this); }

void CharacterJoint::OnDisable() {
    if (registered_ && world_) world_->RemoveJoint(this);
}

void CharacterJoint::Changed() {
    dirty_ = true;
    if (registered_ && world_) world_->JointsMayChange();
}

void CharacterJoint::Reframe() {
    hasConnectedFrame_ = false;
    // A joint in the world is framed from the rig as it stands now, not at its first fall.
    if (registered_ && world_) world_->FrameJoint(this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    // Stored before Reframe, which may hand this joint to the world at once.
    connected_ = body;
    hasConnected_ = body != nullptr;
    Reframe();
    Changed();
}

void CharacterJoint::SetAnchor(const Vec3& localPoint) {
    anchor_ = localPoint;
    Reframe();
    Changed();
}

void CharacterJoint::SetAxes(const Vec3& twistAxis, const Vec3& swing) {
    // A twist axis of almost no length gives no direction, so the call is ignored and both old
    // axes stay.
    if (glm::length(twistAxis) < 1e-6f) return;
    axis_ = twistAxis;
    swingAxis_ = swing;
    Reframe();
    Changed();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    // Limits may come in either order: (70, -20) is stored as low -20, high 70.
    lowTwist_ = std::clamp(std::min(lowDegrees, highDegrees), -180.0f, 180.0f);
    highTwist_ = std::clamp(std::max(lowDegrees, highDegrees), -180.0f, 180.0f);
    Changed();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1_ = std::clamp(swing1Degrees, 0.0f, 180.0f);
    swing2_ = std::clamp(swing2Degrees, 0.0f, 180.0f);
    Changed();
}

void CharacterJoint::SetProjection(bool on, float distance, float angleDegrees) {
    // Projection settings do not mark the joint dirty, unlike the limits.
    projection_ = on;
    projectionDistance_ = std::max(distance, 0.0f);
    projectionAngle_ = std::clamp(angleDegrees, 0.0f, 180.0f);
}

void CharacterJoint::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    Changed();
}

bool CharacterJoint::active() const { return constraint_ != nullptr; }

}  // namespace engine
