#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/LeanDynamicsWorld.h"
#include "engine/physics/PhysicsWorldParts.h"

// PhysicsWorld's ragdoll joints: which ones the step wants, building them as Bullet cone-twist
// constraints, and pulling apart limbs back together after the step.
namespace engine {

using bt::ToBt;
using namespace physics_parts;

namespace {

// A ragdoll's joints hold within a centimetre on average at ten passes (twenty gave 0.85 cm for
// twice the solver time of a fallen enemy); projection catches the rare larger gap.
constexpr int kJointSolverIterations = 10;

}  // namespace

void PhysicsWorld::UpdateJoints() {
    if (jointsSeen_ == jointsEpoch_) {
        // The joints in the world are the ones wanted; their solver reads a kinematic end's motion.
        for (CharacterJoint* j : builtJoints_) {
            j->builtBody_->SettleKinematicStep();
            if (j->builtConnected_) j->builtConnected_->SettleKinematicStep();
        }
        return;
    }
    builtJoints_.clear();
    for (CharacterJoint* j : joints_) {
        Rigidbody* a = j->body_.Get();
        if (!a) {
            a = j->GetComponent<Rigidbody>();
            j->body_.Reset(a);
        }
        Rigidbody* c = j->connected_.Get();
        bool want = a && a->live() && (!j->hasConnected_ || (c && c->live())) &&
                    (!a->kinematic_ || (c && !c->kinematic_));
        if (!want) {
            DropJoint(j);
            continue;
        }
        // The solver reads a kinematic end's motion.
        a->SettleKinematicStep();
        if (c) c->SettleKinematicStep();
        builtJoints_.push_back(j);
        if (j->constraint_ && !j->dirty_ && j->builtBody_ == a && j->builtConnected_ == c) continue;
        DropJoint(j);
        BuildJoint(j);
    }
    jointsSeen_ = jointsEpoch_;
}

namespace {
Quat JointFrameRotation(const Vec3& axis, const Vec3& swingAxis) {
    Vec3 x = glm::normalize(axis);
    Vec3 z = swingAxis - x * glm::dot(swingAxis, x);
    if (glm::length(z) < 1e-4f)
        z = std::fabs(x.y) < 0.9f ? glm::cross(x, math::kUp) : glm::cross(x, math::kRight);
    z = glm::normalize(z);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}
}  // namespace

void PhysicsWorld::FrameJoint(CharacterJoint* j) {
    Rigidbody* c = j->connected_.Get();
    if (j->hasConnectedFrame_ && j->framedFor_ == c) return;
    // Where the anchor sits on the connected body is fixed once, from the poses as they are.
    Transform* ta = j->transform();
    Vec3 pivot = j->anchor_ * ta->lossyScale();
    Vec3 wp = ta->position() + ta->rotation() * pivot;
    Quat wr = ta->rotation() * JointFrameRotation(j->axis_, j->swingAxis_);
    if (c) {
        Quat inv = glm::inverse(c->transform()->rotation());
        j->connectedFramePosition_ = inv * (wp - c->transform()->position());
        j->connectedFrameRotation_ = glm::normalize(inv * wr);
    } else {
        j->connectedFramePosition_ = wp;
        j->connectedFrameRotation_ = wr;
    }
    j->framedFor_ = c;
    j->hasConnectedFrame_ = true;
}

void PhysicsWorld::BuildJoint(CharacterJoint* j) {
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* c = j->connected_.Get();
    Transform* ta = a->transform();
    Quat frameRot = JointFrameRotation(j->axis_, j->swingAxis_);
    Vec3 pivot = j->anchor_ * ta->lossyScale();
    FrameJoint(j);
    // Bullet's twist range is symmetric: turn this side's frame to the middle of the range.
    float middle = 0.5f * (j->lowTwist_ + j->highTwist_);
    float span = 0.5f * std::fabs(j->highTwist_ - j->lowTwist_);
    Quat frameA = frameRot * glm::angleAxis(middle * math::kDeg2Rad, Vec3(1, 0, 0));
    btTransform inA = BodyOffset(a).inverse() * ToBt(pivot, frameA);
    btTransform frameB = ToBt(j->connectedFramePosition_, j->connectedFrameRotation_);
    btRigidBody& rbB = c ? *c->rb_ : btTypedConstraint::getFixedBody();
    btTransform inB = c ? BodyOffset(c).inverse() * frameB : frameB;
    j->constraint_ = std::make_unique<btConeTwistConstraint>(*a->rb_, rbB, inA, inB);
    j->constraint_->setLimit(j->swing1_ * math::kDeg2Rad, j->swing2_ * math::kDeg2Rad, span * math::kDeg2Rad);
    // The world's few solver passes suit contacts; a chain of bones needs more to stay together,
    // and only the joints' rows pay for them.
    j->constraint_->setOverrideNumSolverIterations(kJointSolverIterations);
    // The solver takes joints in the order of their ids (see IslandBatches).
    j->constraint_->setUserConstraintId(static_cast<int>(j->InstanceId()));
    world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
    a->rb_->activate();
    if (c && !c->kinematic_) c->rb_->activate();
    j->builtBody_ = a;
    j->builtConnected_ = c;
    j->dirty_ = false;
}

void PhysicsWorld::DropJoint(CharacterJoint* j) {
    if (!j->constraint_) return;
    world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->builtBody_ = nullptr;
    j->builtConnected_ = nullptr;
}

void PhysicsWorld::DropJointsOf(const Rigidbody* b) {
    // Only a joint of the last UpdateJoints' list can be in the world.
    for (CharacterJoint* j : builtJoints_)
        if (j->builtBody_ == b || j->builtConnected_ == b) DropJoint(j);
}

void PhysicsWorld::ProjectJoints() {
    // Right after the step, whose joints UpdateJoints listed.
    for (CharacterJoint* j : builtJoints_) {
        if (!j->constraint_ || !j->projection_) continue;
        btConeTwistConstraint& con = *j->constraint_;
        btRigidBody& A = *j->builtBody_->rb_;
        btRigidBody& B = j->builtConnected_ ? *j->builtConnected_->rb_ : btTypedConstraint::getFixedBody();
        bool moveA = !j->builtBody_->kinematic_;
        bool moveB = j->builtConnected_ && !j->builtConnected_->kinematic_;
        btTransform fa = A.getWorldTransform() * con.getAFrame();
        btTransform fb = B.getWorldTransform() * con.getBFrame();
        btVector3 gap = fb.getOrigin() - fa.getOrigin();
        if (gap.length() > j->projectionDistance_) {
            if (moveA)
                A.translate(gap);
            else if (moveB)
                B.translate(-gap);
        }
        if (!moveA) continue;
        fa = A.getWorldTransform() * con.getAFrame();
        btVector3 axisA = fa.getBasis().getColumn(0);
        btVector3 axisB = fb.getBasis().getColumn(0);
        float angle = std::acos(std::clamp(static_cast<float>(axisA.dot(axisB)), -1.0f, 1.0f));
        float limit = (std::max(j->swing1_, j->swing2_) + j->projectionAngle_) * math::kDeg2Rad;
        btVector3 turnAxis = axisA.cross(axisB);
        if (angle <= limit || turnAxis.length2() < 1e-12f) continue;
        btQuaternion turn(turnAxis.normalized(), angle - limit);
        btTransform xa = A.getWorldTransform();
        btVector3 pivot = fb.getOrigin();
        xa.setOrigin(pivot + quatRotate(turn, xa.getOrigin() - pivot));
        xa.setRotation(turn * xa.getRotation());
        A.setWorldTransform(xa);
        A.setInterpolationWorldTransform(xa);
    }
}

}  // namespace engine
