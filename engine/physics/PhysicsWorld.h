#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/RaycastHit.h"

struct btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btOverlapFilterCallback;
class btPersistentManifold;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

class CharacterJoint;
class Collider;
class GameObject;
class LayeredBroadphase;
class LeanDynamicsWorld;
class Rigidbody;

// The engine's physics: one Bullet world per engine, stepped once per fixed step (after every
// FixedUpdate) by exactly one Bullet step of the fixed delta time.
//
// After each step the overlapping pairs are compared with the previous step's, in the order of
// the colliders' instance ids, and each side hears Enter, Stay (trigger pairs, every step) and
// Exit: trigger callbacks when either collider is a trigger, collision callbacks otherwise.
// A side is the collider's object and, when the collider is part of a body on another object,
// that body's object too; every component overriding the callback is called, enabled or not,
// while its object is active. Collision callbacks need a dynamic body on one side, trigger
// callbacks a body (kinematic or dynamic) on one side. A collider that leaves the world (disabled,
// object deactivated or destroyed) sends Exit at once, from its OnDisable, for each pair it was
// in, to both sides while they are active (so not to its own object when that is what went
// inactive); the other side never waits on a collider that is gone, and never hears of one that
// is. Callbacks may destroy, deactivate, switch off and spawn freely: what they remove from the
// world hears nothing more this step.
//
// Only pairs with a listener on either side are tracked, so a crowd of enemies that do not
// listen costs no contact bookkeeping at all.
//
// Tuned for a crowd of upright capsules (see bench/physics_bench.cpp): four solver passes, seven
// for a group of touching bodies with a thousand contact points or more (joints get ten of
// their own), warm-started in full, a level friction direction for upright bodies side by side,
// one solver batch, no gyroscopic term, no swept tests, a dedicated
// capsule-box test for enemies (and spheres) on the ground, near-miss pairs skipped before the narrowphase,
// static geometry asleep, pairs that can never matter filtered out in the broadphase, and
// contact manifolds in pools that grow with the crowd, so a step allocates nothing.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Shapes closer than this start touching; they stop once Bullet drops the last contact
    // point between them (a little further apart, depending on their size).
    static constexpr float kContactOffset = 0.01f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Get(Engine& engine) { return engine.System<PhysicsWorld>(); }

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);

    // Layers 0 to 31; every pair collides until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layers that `layer` meets, as a bit mask.
    uint32_t LayerCollisionMask(int layer) const;

    // Solver passes per step for contacts. A group of touching bodies with a thousand contact
    // points or more (some three hundred enemies pressed together) gets seven when this is fewer.
    int solverIterations() const { return solverIterations_; }
    void SetSolverIterations(int n);

    // Colliders whose shape reaches into the sphere, in instance id order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = true);
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    // Nearest hit along the ray; `direction` need not be normalised.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e6f,
                 uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    Vec3 ClosestPoint(const Collider& collider, const Vec3& point) const;

    // Brings the simulation up to date with colliders and bodies added, changed or moved by game
    // code since the last step. Steps and queries do it themselves.
    void SyncTransforms();

    void FixedStep(Engine& engine) override;
    // One step of `dt` seconds, with its callbacks. The engine calls it from FixedStep.
    void Simulate(float dt);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    // Touching pairs with someone listening, as of the last step.
    int contactPairCount() const { return static_cast<int>(pairs_.size()); }
    // Bullet's contact manifolds (one per pair of objects whose boxes overlap) and the points
    // they hold, as of the last step: what the solver had to work through.
    int manifoldCount() const;
    int contactPointCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;

    struct Pair {
        uint64_t idA, idB;  // idA < idB
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;  // valid until the step's events are made
        float distance;                        // closest point of the pair
        bool trigger;
    };
    enum EventKind : uint8_t { kEnter, kStay, kExit };
    struct Event {
        uint64_t idA, idB;
        Collider* a;  // null once one side has left the world
        Collider* b;
        EventKind kind;
        bool trigger;
        int contactBegin, contactCount;  // in contactPool_, seen from a
        Vec3 relativeVelocity;           // of b relative to a
        Vec3 impulse;                    // on a
    };
    struct PendingExit {
        Ref<Collider> a, b;
        Ref<GameObject> bodyA, bodyB;  // the bodies' objects as they were when the pair ended
        bool trigger;
        uint8_t sides;  // 1: a hears it, 2: b hears it
    };

    // Registration, from the components' OnEnable and OnDisable.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, bool notify);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddJoint(CharacterJoint* j);
    void RemoveJoint(CharacterJoint* j);
    void MarkHomeless(Collider* c);
    void MarkBodyDirty(Rigidbody* b);
    void BodyChanged(Rigidbody* b);
    void ColliderChanged(Collider* c);
    void LooseChanged(Collider* c);
    void SyncLoose(Collider* c);

    void FlushPending();
    void Home(Collider* c);
    void DetachFromBody(Collider* c);
    void CreateOwnObject(Collider* c);
    void DestroyOwnObject(Collider* c);
    void RebuildBody(Rigidbody* b);
    // A collider's own object (static geometry, a trigger) lives in the broadphase alone, not in
    // Bullet's list of collision objects: only bodies are simulated, and Bullet walks that list
    // several times a step (islands, activation), which with hundreds of gems on the floor cost
    // more than the bodies themselves. Pairs, queries and rays all go through the broadphase.
    void AddToBroadphase(btCollisionObject* obj, int layer);
    void RemoveFromBroadphase(btCollisionObject* obj);
    void WakeTouching(const btCollisionObject* obj);
    void ApplyFilter(btCollisionObject* obj, int layer);
    int DepthOf(const Rigidbody* b) const;
    Rigidbody* FindBody(const Collider* c) const;
    void RefreshAabbs();
    static btTransform ShapePose(const Collider* c);
    static btTransform BodyOffset(const Rigidbody* b);
    static Collider* ResolveCollider(const btCollisionObject* obj, int childIndex);

    void ApplyMoves();
    void UpdateJoints();
    void FrameJoint(CharacterJoint* j);
    void BuildJoint(CharacterJoint* j);
    void DropJoint(CharacterJoint* j);
    void DropJointsOf(const Rigidbody* b);
    void ProjectJoints();
    void WriteBack(float dt);

    void ProcessContacts();
    void GatherPairs();
    void MakeEvents();
    void DispatchEvents();
    void FillContacts(Event& e, const Pair& p);
    void DeliverSide(Collider* self, Collider* other, GameObject* bodyObject, EventKind kind, bool trigger,
                     const Event* e, const PendingExit* exit, bool selfIsA);
    void DeliverExits(std::vector<PendingExit>& exits);
    bool CurrentEventAlive() const;
    void PurgePairs(Collider* c, std::vector<PendingExit>& exits);

    Engine& engine_;
    Vec3 gravity_{0, -9.81f, 0};
    uint32_t ignore_[32] = {};
    int solverIterations_ = 4;

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_, boxCapsule_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<LayeredBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<LeanDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionShape> emptyShape_;

    std::vector<Rigidbody*> bodies_;  // parents before children, so written poses stay put
    std::vector<Collider*> colliders_;
    std::vector<Collider*> loose_;  // colliders with objects of their own
    // Those of them whose transform moved or whose object changed layer since the last sync (they
    // watch their transforms); the rest rest, and nobody looks at them.
    std::vector<Collider*> changedLoose_, changedScratch_;
    std::vector<Collider*> homeless_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<CharacterJoint*> joints_;
    // Whether a joint is wanted in Bullet's world depends on its bodies (present, in the world,
    // kinematic or not) and its own settings; every change to those counts here, and while the
    // count stands the joints in the world (in the order of joints_) stay as they are. Most steps
    // nothing changes, and the two hundred joints of upright enemies' rigs are not looked at.
    uint64_t jointsEpoch_ = 1;
    uint64_t jointsSeen_ = 0;
    std::vector<CharacterJoint*> builtJoints_;
    void JointsMayChange() { ++jointsEpoch_; }
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // kept until the bodies using them are rebuilt
    std::vector<const btCollisionObject*> queryScratch_;
    int nextSerial_ = 1;

    std::vector<Pair> pairs_;  // touching pairs as of the last step, sorted
    std::vector<Pair> current_;
    std::vector<Event> events_;
    std::vector<ContactPoint> contactPool_;
    size_t dispatchIndex_ = 0;
    int deliveringSide_ = 0;
    bool dispatching_ = false;
    bool simulating_ = false;
    bool aabbsStale_ = false;
};

}  // namespace engine
