#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btConeTwistConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A ball joint with a cone of swing and a range of twist, as ragdoll bones need. It sits on an
// object with a Rigidbody (the child bone) and holds it to `connectedBody` (the parent bone), or
// to the world when there is none. The anchor and the axes are in this object's local space;
// where the anchor lies on the connected body is taken from the poses when the joint is first
// made. Twist turns about `axis`, swing 1 about `swingAxis`, swing 2 about the third axis.
// Limits are in degrees. Projection snaps the child back when the solver lets it drift further
// than `projectionDistance` from the anchor or `projectionAngle` past the swing limit.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vec3& anchor() const { return anchor_; }
    void SetAnchor(const Vec3& localPoint);
    const Vec3& axis() const { return axis_; }
    const Vec3& swingAxis() const { return swingAxis_; }
    void SetAxes(const Vec3& twistAxis, const Vec3& swingAxis);

    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

    bool enableProjection() const { return projection_; }
    float projectionDistance() const { return projectionDistance_; }
    float projectionAngle() const { return projectionAngle_; }
    void SetProjection(bool on, float distance = 0.1f, float angleDegrees = 180.0f);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // The joint is in the simulation (both bodies in the world, at least one of them dynamic).
    bool active() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();
    void Reframe();

    Ref<Rigidbody> connected_;
    Ref<Rigidbody> body_;  // this object's own body, looked up once (every joint is checked each step)
    Vec3 anchor_{0, 0, 0};
    Vec3 axis_{1, 0, 0};
    Vec3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
    bool projection_ = false;
    float projectionDistance_ = 0.1f;
    float projectionAngle_ = 180.0f;
    bool enableCollision_ = false;

    // Bookkeeping of the world this joint is registered with.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint_;
    Rigidbody* builtBody_ = nullptr;       // bodies the constraint was made for
    Rigidbody* builtConnected_ = nullptr;
    // The joint frame in the connected object's space (or in the world), fixed when first made.
    Vec3 connectedFramePosition_{0, 0, 0};
    Quat connectedFrameRotation_{1, 0, 0, 0};
    Rigidbody* framedFor_ = nullptr;
    bool hasConnected_ = false;  // told to hold a body, which may since have gone
    bool hasConnectedFrame_ = false;
    bool registered_ = false;
    bool dirty_ = true;
};

}  // namespace engine
