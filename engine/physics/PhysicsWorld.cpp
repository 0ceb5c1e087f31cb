#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/LeanDynamicsWorld.h"
#include "engine/physics/PooledDispatcher.h"
#include "engine/physics/PooledSolver.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

namespace {

// What a Bullet object stands for, kept in its user indices so the broadphase filter and the
// contact pass need no look-ups: the kind in the first, flags in the second, the owning body's
// serial in the third.
enum ObjectKind { kKindBody = 1, kKindLoose = 2 };
enum ObjectFlags { kFlagTrigger = 1, kFlagHasBody = 2, kFlagDynamic = 4, kFlagNoShape = 8 };

constexpr uint32_t kContactCallbacks =
    kCbTriggerEnter | kCbTriggerStay | kCbTriggerExit | kCbCollisionEnter | kCbCollisionExit;

// Pairs the broadphase keeps at all. Beside the layer matrix (the proxies' group and mask) it
// drops what could never produce a contact or a callback: parts of one body, a body without
// solid shape, and two things that cannot move (a collision needs a dynamic body, a trigger a
// body of any kind). Fewer pairs is the cheapest narrowphase there is.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int flags = o0->getUserIndex2() | o1->getUserIndex2();
        if (flags & kFlagNoShape) return false;
        int body0 = o0->getUserIndex3();
        if (body0 != 0 && body0 == o1->getUserIndex3()) return false;
        if (flags & kFlagTrigger) return (flags & kFlagHasBody) != 0;
        return (flags & kFlagDynamic) != 0;
    }
};

// A ragdoll's joints hold within a centimetre on average at ten passes (twenty gave 0.85 cm for
// twice the solver time of a fallen enemy); projection catches the rare larger gap.
constexpr int kJointSolverIterations = 10;
// A group of touching bodies with this many contact points (some three hundred enemies pressed
// together) is solved with more passes, or its middle gives way under the push of the rest.
constexpr int kCrowdContacts = 1024;
constexpr int kCrowdSolverIterations = 7;
// Contact manifolds and collision algorithms the world has room for from the start: a few
// hundred enemies pressed together.
constexpr int kReservedPairs = 2048;
// How far a moving box's tree entry reaches ahead of it, as a share of its half size.
constexpr btScalar kBoxPrediction = 0.25;
// ...or by its last step's motion this many times over, at most this many metres, when more.
constexpr btScalar kMoveLookahead = 8;
constexpr btScalar kMaxLookahead = 2;

// The broadphase keeps a pair while the loose boxes of its tree overlap, a few centimetres
// before the shapes' own boxes do: in a crowd a quarter of the pairs are such near misses. Their
// narrowphase is skipped while the exact boxes are apart, which can hold no contact anyway.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy* p0 = pair.m_pProxy0;
    const btBroadphaseProxy* p1 = pair.m_pProxy1;
    if (TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!pair.m_algorithm) return;
    static thread_local btManifoldArray manifolds;
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// The version of a transform whose world pose is up to date. Transforms count a change only when
// they turn from clean to changed, so a version is remembered only once the pose has been
// brought up to date; the next move is then sure to count.
uint32_t SettledVersion(Transform* t) {
    (void)t->localToWorldMatrix();
    return t->version();
}

int GroupOf(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer & 31)); }

bool ObjectListens(const GameObject* go) { return (go->callbackUnion() & kContactCallbacks) != 0; }

// Whether anyone hears of this collider's contacts: its object or its body's. Asked of the
// colliders that touch something, not of every collider each step.
bool AnyoneListens(const Collider* c, const GameObject* bodyObject) {
    return ObjectListens(c->gameObject) || (bodyObject && bodyObject != c->gameObject && ObjectListens(bodyObject));
}

bool ScaleDiffers(const Vec3& a, const Vec3& b) {
    Vec3 d = glm::abs(a - b);
    return d.x > 1e-5f || d.y > 1e-5f || d.z > 1e-5f;
}

uint32_t CallbackBit(bool trigger, int kind) {
    if (trigger) return kind == 0 ? kCbTriggerEnter : kind == 1 ? kCbTriggerStay : kCbTriggerExit;
    if (kind == 0) return kCbCollisionEnter;
    return kind == 2 ? static_cast<uint32_t>(kCbCollisionExit) : 0u;
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    btDefaultCollisionConstructionInfo info;
    // The dispatcher keeps manifolds and algorithms in pools of its own that grow with the
    // crowd; Bullet's fixed pools go unused.
    info.m_defaultMaxPersistentManifoldPoolSize = 1;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    auto dispatcher = std::make_unique<PooledDispatcher>(config_.get());
    dispatcher->Reserve(kReservedPairs, kReservedPairs);
    dispatcher_ = std::move(dispatcher);
    dispatcher_->setNearCallback(NearCallback);
    capsuleBox_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    boxCapsule_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<LayeredBroadphase>();
    // A moving box is stretched ahead of its motion by a share of its size, so an enemy that
    // walks is put back in the tree every few steps instead of every step.
    broadphase_->m_prediction = kBoxPrediction;
    // A skill shot that flies through the crowd moves further each step than a share of its size:
    // its entry looks eight steps ahead instead, so it too goes back in the tree every few steps.
    broadphase_->SetLookahead(kMoveLookahead, kMaxLookahead);
    auto pooledSolver = std::make_unique<PooledSolver>();
    pooledSolver->Reserve(kReservedPairs / 4, kReservedPairs);
    pooledSolver->crowdContacts = kCrowdContacts;
    pooledSolver->crowdPasses = kCrowdSolverIterations;
    solver_ = std::move(pooledSolver);
    world_ = std::make_unique<LeanDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    // Static geometry keeps its box; whatever moves it updates it itself.
    world_->setForceUpdateAllAabbs(false);
    // No swept tests, so a body's box covers where it is, not also where it was heading.
    world_->getDispatchInfo().m_useContinuous = false;
    btContactSolverInfo& solver = world_->getSolverInfo();
    solver.m_numIterations = solverIterations_;
    // A crowd pressed together is held by impulses that build up over many steps, far larger
    // near the character than at the edge. Each step starts from all of the last one's (Bullet
    // keeps 85 %, which lets the middle of a crowd of a thousand sink into itself), and contacts
    // between upright bodies get a friction direction that keeps its sense from step to step
    // (see LeanDynamicsWorld), so the impulse they start from still points the right way.
    solver.m_warmstartingFactor = 1;
    solver.m_solverMode |= SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    // Islands stay split: that is where Bullet leaves out the contacts of pairs without contact
    // response. Solving everything in one batch is a little cheaper but lets triggers push
    // bodies as if they were solid.
    world_->getSimulationIslandManager()->setSplitIslands(true);
    emptyShape_ = std::make_unique<btEmptyShape>();
}

PhysicsWorld::~PhysicsWorld() {
    // The scenes are gone before the engine's systems, so this only cuts loose what an unusual
    // teardown left behind, without callbacks.
    for (CharacterJoint* j : joints_) {
        DropJoint(j);
        j->registered_ = false;
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->object_) {
            RemoveFromBroadphase(c->object_.get());
            c->transform()->RemoveWatcher(c);
        }
        c->object_.reset();
        c->registered_ = false;
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inBullet_) world_->removeRigidBody(b->rb_.get());
        b->inWorld_ = false;
        b->inBullet_ = false;
        b->registered_ = false;
        b->world_ = nullptr;
        b->solids_.clear();
        b->triggers_.clear();
    }
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet only updates bodies that are awake; sleeping ones must feel the change too.
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_ || !b->useGravity_) continue;
        b->rb_->setGravity(ToBt(g));
        b->rb_->activate();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    uint32_t ba = 1u << a, bb = 1u << b;
    bool was = (ignore_[a] & bb) != 0;
    if (was == ignore) return;
    if (ignore) {
        ignore_[a] |= bb;
        ignore_[b] |= ba;
    } else {
        ignore_[a] &= ~bb;
        ignore_[b] &= ~ba;
    }
    // Layers that meet one other layer or none (gems, which only the pickup sphere meets; the
    // arena's border, which only holds the character in) lie in a tree of their own, so the
    // boxes that move through them every step do not search them.
    int apart = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (std::popcount(LayerCollisionMask(layer)) <= 1) apart |= GroupOf(layer);
    broadphase_->SetApartGroups(apart);
    for (Rigidbody* body : bodies_)
        if (body->inWorld_) ApplyFilter(body->rb_.get(), body->layer_);
    for (Collider* c : loose_) ApplyFilter(c->object_.get(), c->layer_);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignore_[a] & (1u << b)) != 0;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    if (layer < 0 || layer > 31) return 0;
    return ~ignore_[layer];
}

void PhysicsWorld::SetSolverIterations(int n) {
    solverIterations_ = std::clamp(n, 1, 100);
    world_->getSolverInfo().m_numIterations = solverIterations_;
}

void PhysicsWorld::ApplyFilter(btCollisionObject* obj, int layer) {
    btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = GroupOf(layer);
    proxy->m_collisionFilterMask = static_cast<int>(LayerCollisionMask(layer));
    // A new proxy drops the pairs the old filter allowed and finds the ones the new one allows.
    world_->refreshBroadphaseProxy(obj);
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->registered_) return;
    c->world_ = this;
    c->registered_ = true;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    MarkHomeless(c);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool notify) {
    if (!c->registered_) return;
    std::vector<PendingExit> exits;
    PurgePairs(c, exits);
    c->registered_ = false;
    if (c->homeless_) {
        std::erase(homeless_, c);
        c->homeless_ = false;
    }
    DetachFromBody(c);
    DestroyOwnObject(c);
    size_t i = static_cast<size_t>(c->index_);
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = static_cast<int>(i);
    colliders_.pop_back();
    c->index_ = -1;
    // Everything is consistent again before any game code runs.
    if (notify && !exits.empty()) DeliverExits(exits);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->registered_) return;
    JointsMayChange();
    b->world_ = this;
    b->registered_ = true;
    if (b->serial_ == 0) b->serial_ = nextSerial_++;
    b->depth_ = DepthOf(b);
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), b->depth_,
                               [](int d, const Rigidbody* x) { return d < x->depth_; });
    bodies_.insert(at, b);
    MarkBodyDirty(b);
    // Colliders already in the world under this body now belong to it (or to a body between).
    std::vector<Collider*> found;
    b->gameObject->GetComponentsInChildren<Collider>(found, false);
    for (Collider* c : found)
        if (c->registered_ && c->world_ == this) MarkHomeless(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b->registered_) return;
    JointsMayChange();
    b->SettleKinematicStep();
    b->registered_ = false;
    if (b->dirty_) {
        std::erase(dirtyBodies_, b);
        b->dirty_ = false;
    }
    DropJointsOf(b);
    btRigidBody* rb = b->rb_.get();
    if (b->inWorld_) {
        if (b->inBullet_) {
            WakeTouching(rb);
            world_->removeRigidBody(rb);
        }
        b->inWorld_ = false;
        b->inBullet_ = false;
    }
    // Pooled objects come back at rest.
    b->carried_ = false;
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->clearForces();
    b->hasMovePosition_ = b->hasMoveRotation_ = false;
    for (Collider* c : b->solids_) {
        c->body_ = nullptr;
        MarkHomeless(c);
    }
    for (Collider* c : b->triggers_) {
        c->body_ = nullptr;
        MarkHomeless(c);
    }
    b->solids_.clear();
    b->triggers_.clear();
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), b));
}

void PhysicsWorld::AddJoint(CharacterJoint* j) {
    if (j->registered_) return;
    JointsMayChange();
    j->world_ = this;
    j->registered_ = true;
    j->dirty_ = true;
    joints_.push_back(j);
    // Framed as the rig stands when the joint comes in (as built, or as the pools hand it out),
    // not in whatever pose its first fall catches it, so a ragdoll is the same body every time.
    FrameJoint(j);
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
    if (!j->registered_) return;
    JointsMayChange();
    DropJoint(j);
    j->registered_ = false;
    std::erase(joints_, j);
    std::erase(builtJoints_, j);
}

void PhysicsWorld::MarkHomeless(Collider* c) {
    if (c->homeless_ || !c->registered_) return;
    c->homeless_ = true;
    homeless_.push_back(c);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* b) {
    if (b->dirty_ || !b->registered_) return;
    b->dirty_ = true;
    dirtyBodies_.push_back(b);
}

void PhysicsWorld::BodyChanged(Rigidbody* b) { MarkBodyDirty(b); }

void PhysicsWorld::ColliderChanged(Collider* c) { MarkHomeless(c); }

int PhysicsWorld::DepthOf(const Rigidbody* b) const {
    int d = 0;
    for (const Transform* t = b->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->registered_ && b->world_ == this) return b;
    return nullptr;
}

// ---- building Bullet objects -----------------------------------------------------------------

btTransform PhysicsWorld::ShapePose(const Collider* c) {
    return ToBt(c->ShapeCenterWorld(), c->transform()->rotation());
}

btTransform PhysicsWorld::BodyOffset(const Rigidbody* b) { return ToBt(b->offsetPosition_, b->offsetRotation_); }

void PhysicsWorld::FlushPending() {
    if (homeless_.empty() && dirtyBodies_.empty()) return;
    for (size_t i = 0; i < homeless_.size(); ++i) Home(homeless_[i]);
    homeless_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) RebuildBody(dirtyBodies_[i]);
    dirtyBodies_.clear();
    // Every body now points at its current shapes.
    retired_.clear();
}

void PhysicsWorld::Home(Collider* c) {
    c->homeless_ = false;
    if (!c->registered_) return;
    Rigidbody* body = FindBody(c);
    DetachFromBody(c);
    Vec3 scale = c->AbsScale();
    bool partOfBody = body && !c->isTrigger_;
    if (!c->shape_ || c->shapeDirty_ || (c->builtPadded_ && !partOfBody) || ScaleDiffers(scale, c->builtScale_)) {
        DestroyOwnObject(c);
        if (c->shape_) retired_.push_back(std::move(c->shape_));
        c->shape_ = c->BuildShape(scale, false);
        c->builtScale_ = scale;
        c->builtPadded_ = false;
        c->shapeDirty_ = false;
    }
    c->body_ = body;
    DestroyOwnObject(c);
    if (body && !c->isTrigger_) {
        body->solids_.push_back(c);
        MarkBodyDirty(body);
    } else {
        if (body) body->triggers_.push_back(c);
        CreateOwnObject(c);
    }
}

void PhysicsWorld::DetachFromBody(Collider* c) {
    Rigidbody* b = c->body_;
    c->body_ = nullptr;
    if (!b) return;
    auto it = std::find(b->solids_.begin(), b->solids_.end(), c);
    if (it != b->solids_.end()) {
        b->solids_.erase(it);
        // The body's shape uses this one until it is rebuilt.
        if (c->shape_) retired_.push_back(std::move(c->shape_));
        c->shapeDirty_ = true;
        MarkBodyDirty(b);
    } else {
        std::erase(b->triggers_, c);
    }
}

void PhysicsWorld::CreateOwnObject(Collider* c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    obj->setWorldTransform(ShapePose(c));
    Rigidbody* body = c->body_;
    int flags = (c->isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
                (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    obj->setCollisionFlags(flags);
    // Static geometry sleeps, so resting bodies cost nothing against it; a trigger carried by a
    // body stays awake to notice what it sweeps over.
    obj->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setUserPointer(c);
    obj->setUserIndex(kKindLoose);
    obj->setUserIndex2((c->isTrigger_ ? kFlagTrigger : 0) | (body ? kFlagHasBody : 0));
    obj->setUserIndex3(body ? body->serial_ : 0);
    c->layer_ = c->gameObject->layer();
    AddToBroadphase(obj.get(), c->layer_);
    c->seenVersion_ = SettledVersion(c->transform());
    c->object_ = std::move(obj);
    c->looseIndex_ = static_cast<int>(loose_.size());
    loose_.push_back(c);
    c->transform()->AddWatcher(c);
}

void PhysicsWorld::DestroyOwnObject(Collider* c) {
    if (!c->object_) return;
    WakeTouching(c->object_.get());
    RemoveFromBroadphase(c->object_.get());
    c->object_.reset();
    c->transform()->RemoveWatcher(c);
    if (c->queued_) {
        std::erase(changedLoose_, c);
        c->queued_ = false;
    }
    size_t i = static_cast<size_t>(c->looseIndex_);
    loose_[i] = loose_.back();
    loose_[i]->looseIndex_ = static_cast<int>(i);
    loose_.pop_back();
    c->looseIndex_ = -1;
}

// As Bullet's world adds and removes an object, without its list of objects.
void PhysicsWorld::AddToBroadphase(btCollisionObject* obj, int layer) {
    btVector3 lo, hi;
    obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
    obj->setBroadphaseHandle(broadphase_->createProxy(lo, hi, obj->getCollisionShape()->getShapeType(), obj,
                                                      GroupOf(layer), static_cast<int>(LayerCollisionMask(layer)),
                                                      dispatcher_.get()));
}

void PhysicsWorld::RemoveFromBroadphase(btCollisionObject* obj) {
    btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
    if (!proxy) return;
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    broadphase_->destroyProxy(proxy, dispatcher_.get());
    obj->setBroadphaseHandle(nullptr);
}

void PhysicsWorld::WakeTouching(const btCollisionObject* obj) {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == obj)
            other = m->getBody1();
        else if (m->getBody1() == obj)
            other = m->getBody0();
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate();
    }
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    b->dirty_ = false;
    JointsMayChange();
    if (!b->registered_) return;
    b->LeaveCarried();
    btRigidBody* rb = b->rb_.get();
    if (b->inWorld_) {
        if (b->inBullet_) world_->removeRigidBody(rb);
        b->inWorld_ = false;
        b->inBullet_ = false;
    }
    int depth = DepthOf(b);
    if (depth != b->depth_) {
        bodies_.erase(std::find(bodies_.begin(), bodies_.end(), b));
        b->depth_ = depth;
        auto at = std::upper_bound(bodies_.begin(), bodies_.end(), depth,
                                   [](int d, const Rigidbody* x) { return d < x->depth_; });
        bodies_.insert(at, b);
    }

    Transform* t = b->transform();
    Vec3 objPos = t->position();
    Quat objRot = t->rotation();
    Quat invRot = glm::inverse(objRot);
    if (b->compound_) retired_.push_back(std::move(b->compound_));

    btCollisionShape* shape = emptyShape_.get();
    btVector3 inertia(0, 0, 0);
    Vec3 offPos(0.0f);
    Quat offRot(1, 0, 0, 0);
    bool noShape = b->solids_.empty();
    // Parts of a compound get padded boxes (see PaddedShape); a lone shape needs none.
    bool compound = b->solids_.size() > 1;
    for (Collider* c : b->solids_) {
        if (c->builtPadded_ == compound) continue;
        retired_.push_back(std::move(c->shape_));
        c->shape_ = c->BuildShape(c->builtScale_, compound);
        c->builtPadded_ = compound;
    }
    if (b->solids_.size() == 1) {
        // One shape: the simulated frame sits on it, no compound in between.
        Collider* c = b->solids_[0];
        offPos = invRot * (c->ShapeCenterWorld() - objPos);
        offRot = glm::normalize(invRot * c->transform()->rotation());
        shape = c->shape_.get();
        shape->calculateLocalInertia(b->mass_, inertia);
    } else if (!noShape) {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b->solids_.size()));
        std::vector<btScalar> masses;
        float volume = 0;
        for (Collider* c : b->solids_) volume += c->Volume(c->builtScale_);
        for (Collider* c : b->solids_) {
            btTransform local = ToBt(invRot * (c->ShapeCenterWorld() - objPos),
                                     glm::normalize(invRot * c->transform()->rotation()));
            compound->addChildShape(local, c->shape_.get());
            masses.push_back(b->mass_ * c->Volume(c->builtScale_) / volume);
        }
        // The simulated frame is the centre of mass on the principal axes, so the solver turns
        // the body the way its shape says.
        btTransform principal;
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        btTransform inv = principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, inv * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        offPos = FromBt(principal.getOrigin());
        offRot = FromBt(principal.getRotation());
        shape = compound.get();
        b->compound_ = std::move(compound);
    }
    b->offsetPosition_ = offPos;
    b->offsetRotation_ = offRot;

    rb->setCollisionShape(shape);
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b->kinematic_) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->setMassProps(b->mass_, inertia);
        rb->setCollisionFlags(flags);
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
    rb->updateInertiaTensor();
    rb->setDamping(b->drag_, b->angularDrag_);
    b->SetConstraints(b->constraints_);
    rb->setSleepingThresholds(0.1f, 0.1f);
    bool gravity = b->useGravity_ && !b->kinematic_;
    // No gyroscopic term: upright enemies and tumbling props look no different without it, and
    // it cost a few percent of a crowded step.
    int bodyFlags = rb->getFlags() & ~(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    rb->setFlags(gravity ? bodyFlags : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
    rb->setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));

    btTransform x = ToBt(objPos, objRot) * ToBt(offPos, offRot);
    rb->setWorldTransform(x);
    rb->setInterpolationWorldTransform(x);
    rb->setUserPointer(b);
    rb->setUserIndex(kKindBody);
    rb->setUserIndex2(kFlagHasBody | (b->kinematic_ ? 0 : kFlagDynamic) | (noShape ? kFlagNoShape : 0));
    rb->setUserIndex3(b->serial_);
    b->layer_ = b->gameObject->layer();
    b->inBullet_ = !(noShape && b->kinematic_);
    if (b->inBullet_) world_->addRigidBody(rb, GroupOf(b->layer_), static_cast<int>(LayerCollisionMask(b->layer_)));
    b->inWorld_ = true;
    b->writtenVersion_ = SettledVersion(t);
    b->lastPosition_ = FromBt(x.getOrigin());
    b->lastRotation_ = FromBt(x.getRotation());
    // Joint frames hang on the simulated frame, which may have moved.
    for (CharacterJoint* j : joints_)
        if (j->builtBody_ == b || j->builtConnected_ == b) j->dirty_ = true;
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(Engine& engine) { Simulate(engine.time.fixedDeltaTime); }

void PhysicsWorld::Simulate(float dt) {
    if (simulating_ || dt <= 0) return;
    simulating_ = true;
    FlushPending();
    ApplyMoves();
    SyncTransforms();
    UpdateJoints();
    world_->stepSimulation(dt, 0, dt);
    aabbsStale_ = true;
    ProjectJoints();
    WriteBack(dt);
    ProcessContacts();
    simulating_ = false;
}

void PhysicsWorld::ApplyMoves() {
    for (Rigidbody* b : bodies_) {
        if (!(b->hasMovePosition_ || b->hasMoveRotation_)) continue;
        Transform* t = b->transform();
        btRigidBody* rb = b->rb_.get();
        btTransform offset = BodyOffset(b);
        if (t->version() != b->writtenVersion_) {
            // Moved by game code as well: that is where the motion starts.
            btTransform from = ToBt(t->position(), t->rotation()) * offset;
            rb->setWorldTransform(from);
            rb->setInterpolationWorldTransform(from);
        }
        Vec3 p = b->hasMovePosition_ ? b->movePosition_ : t->position();
        Quat q = b->hasMoveRotation_ ? b->moveRotation_ : t->rotation();
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        t->SetPositionAndRotation(p, q);
        b->writtenVersion_ = SettledVersion(t);
        btTransform to = ToBt(p, q) * offset;
        // A kinematic body keeps its previous pose as the start of the step, so Bullet gives it
        // the velocity of the move and it pushes what it meets.
        rb->setWorldTransform(to);
        if (!b->kinematic_) {
            rb->setInterpolationWorldTransform(to);
            rb->activate();
        }
        if (b->inBullet_ && !rb->isActive()) world_->updateSingleAabb(rb);
    }
}

void PhysicsWorld::SyncTransforms() {
    FlushPending();
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        // A carried body is in no broadphase, so its filter waits until it can touch something
        // (a rebuild takes the layer afresh).
        if (b->CanTouchNothing()) {
            b->carried_ = true;
            continue;
        }
        btRigidBody* rb = b->rb_.get();
        if (b->gameObject->layer() != b->layer_) {
            b->layer_ = b->gameObject->layer();
            ApplyFilter(rb, b->layer_);
        }
        if (b->carried_) b->LeaveCarried();
        Transform* t = b->transform();
        if (t->version() != b->writtenVersion_) {
            btTransform x = ToBt(t->position(), t->rotation()) * BodyOffset(b);
            rb->setWorldTransform(x);
            rb->setInterpolationWorldTransform(x);
            if (!b->kinematic_) rb->activate();
            if (b->inBullet_ && !rb->isActive()) world_->updateSingleAabb(rb);
            b->writtenVersion_ = SettledVersion(t);
            for (Collider* c : b->solids_)
                if (ScaleDiffers(c->AbsScale(), c->builtScale_)) MarkHomeless(c);
        }
        // Only a body in Bullet's world has contacts that report how fast it came in, and only a
        // dynamic one is written back.
        if (!b->inBullet_) continue;
        b->wasActive_ = rb->isActive();
        b->stepStartVelocity_ = FromBt(rb->getLinearVelocity());
    }
    if (!changedLoose_.empty()) {
        // In the order of loose_, as a walk over all of them would take them: the broadphase's
        // tree, and so the order pairs are found in, depends on the order boxes move.
        changedScratch_.swap(changedLoose_);
        std::sort(changedScratch_.begin(), changedScratch_.end(),
                  [](const Collider* a, const Collider* b) { return a->looseIndex_ < b->looseIndex_; });
        for (Collider* c : changedScratch_) {
            c->queued_ = false;
            SyncLoose(c);
        }
        changedScratch_.clear();
    }
    if (!homeless_.empty() || !dirtyBodies_.empty()) FlushPending();
}

void PhysicsWorld::LooseChanged(Collider* c) {
    if (c->queued_ || !c->object_) return;
    c->queued_ = true;
    changedLoose_.push_back(c);
}

void PhysicsWorld::SyncLoose(Collider* c) {
    Transform* t = c->transform();
    if (t->version() != c->seenVersion_) {
        c->seenVersion_ = SettledVersion(t);
        if (ScaleDiffers(c->AbsScale(), c->builtScale_)) {
            MarkHomeless(c);
            return;
        }
        c->object_->setWorldTransform(ShapePose(c));
        world_->updateSingleAabb(c->object_.get());
        // Whatever sleeps on moved static geometry must notice it is gone.
        if (!c->body_ && !c->isTrigger_) WakeTouching(c->object_.get());
    }
    if (c->gameObject->layer() != c->layer_) {
        c->layer_ = c->gameObject->layer();
        ApplyFilter(c->object_.get(), c->layer_);
    }
}

void PhysicsWorld::WriteBack(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        if (b->carried_) continue;
        btRigidBody* rb = b->rb_.get();
        const btTransform& x = rb->getWorldTransform();
        if (b->kinematic_) {
            if (b->inBullet_)
                b->TakeKinematicStep(x, dt);
            else
                b->OweKinematicStep(x, dt);
            continue;
        }
        if (!b->wasActive_ && !rb->isActive()) continue;
        Quat r = glm::normalize(FromBt(x.getRotation()) * glm::inverse(b->offsetRotation_));
        Vec3 p = FromBt(x.getOrigin()) - r * b->offsetPosition_;
        Transform* t = b->transform();
        t->SetPositionAndRotation(p, r);
        b->writtenVersion_ = SettledVersion(t);
    }
}

// ---- joints ----------------------------------------------------------------------------------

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
    if (glm::length(z) < 1e-4f) z = std::fabs(x.y) < 0.9f ? glm::cross(x, math::kUp) : glm::cross(x, math::kRight);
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

// ---- contacts --------------------------------------------------------------------------------

Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* obj, int childIndex) {
    if (obj->getUserIndex() == kKindLoose) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() != kKindBody) return nullptr;
    auto* b = static_cast<Rigidbody*>(obj->getUserPointer());
    const auto& solids = b->solids_;
    if (solids.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size()) return solids[static_cast<size_t>(childIndex)];
    return solids[0];
}

int PhysicsWorld::manifoldCount() const { return dispatcher_->getNumManifolds(); }

int PhysicsWorld::contactPointCount() const {
    int points = 0;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        points += dispatcher_->getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

void PhysicsWorld::ProcessContacts() {
    if (pairs_.empty() && dispatcher_->getNumManifolds() == 0) return;
    GatherPairs();
    MakeEvents();
    DispatchEvents();
}

void PhysicsWorld::GatherPairs() {
    auto listens = [](const Collider* c) { return AnyoneListens(c, c->body_ ? c->body_->gameObject : nullptr); };
    current_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Collider* last0 = nullptr;
        Collider* last1 = nullptr;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            float distance = static_cast<float>(pt.getDistance());
            Collider* c0 = ResolveCollider(o0, pt.m_index0);
            Collider* c1 = ResolveCollider(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0 == last0 && c1 == last1) {
                current_.back().distance = std::min(current_.back().distance, distance);
                continue;
            }
            last0 = c0;
            last1 = c1;
            if (!listens(c0) && !listens(c1)) {
                last0 = last1 = nullptr;
                continue;
            }
            bool swap = c0->InstanceId() > c1->InstanceId();
            Pair p;
            p.a = swap ? c1 : c0;
            p.b = swap ? c0 : c1;
            p.idA = p.a->InstanceId();
            p.idB = p.b->InstanceId();
            p.manifold = m;
            p.distance = distance;
            p.trigger = c0->isTrigger_ || c1->isTrigger_;
            current_.push_back(p);
        }
    }
    auto less = [](const Pair& x, const Pair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
    std::sort(current_.begin(), current_.end(), less);
    // One entry per collider pair, at its closest.
    size_t w = 0;
    for (size_t r = 0; r < current_.size(); ++r) {
        if (w > 0 && current_[w - 1].idA == current_[r].idA && current_[w - 1].idB == current_[r].idB) {
            current_[w - 1].distance = std::min(current_[w - 1].distance, current_[r].distance);
            continue;
        }
        current_[w++] = current_[r];
    }
    current_.resize(w);
}

void PhysicsWorld::MakeEvents() {
    events_.clear();
    contactPool_.clear();
    auto push = [&](const Pair& p, EventKind kind) {
        Event e{p.idA, p.idB, p.a, p.b, kind, p.trigger, 0, 0, Vec3(0.0f), Vec3(0.0f)};
        if (kind == kEnter && !p.trigger) FillContacts(e, p);
        events_.push_back(e);
    };
    size_t i = 0, k = 0;
    while (i < pairs_.size() || k < current_.size()) {
        bool takeOld, takeNew;
        if (k == current_.size()) {
            takeOld = true, takeNew = false;
        } else if (i == pairs_.size()) {
            takeOld = false, takeNew = true;
        } else {
            const Pair& o = pairs_[i];
            const Pair& c = current_[k];
            bool oldFirst = o.idA != c.idA ? o.idA < c.idA : o.idB < c.idB;
            bool newFirst = o.idA != c.idA ? c.idA < o.idA : c.idB < o.idB;
            takeOld = !newFirst;
            takeNew = !oldFirst;
        }
        if (takeNew && !takeOld && current_[k].distance > kContactOffset) {
            // Bullet keeps contact points a little beyond touching; a pair starts only once the
            // shapes really touch, and then lasts while any point remains, so a body resting on
            // an edge does not flicker between Enter and Exit.
            current_[k++].idA = 0;
            continue;
        }
        if (takeOld && takeNew) {
            // A collider switched between trigger and solid ends one kind of contact and starts
            // the other.
            if (pairs_[i].trigger != current_[k].trigger) {
                push(pairs_[i], kExit);
                push(current_[k], kEnter);
            } else if (current_[k].trigger) {
                push(current_[k], kStay);
            }
            ++i, ++k;
        } else if (takeOld) {
            push(pairs_[i++], kExit);
        } else {
            push(current_[k++], kEnter);
        }
    }
    std::erase_if(current_, [](const Pair& p) { return p.idA == 0; });
    for (const Pair& p : pairs_) --p.a->pairCount_, --p.b->pairCount_;
    for (const Pair& p : current_) ++p.a->pairCount_, ++p.b->pairCount_;
    pairs_.swap(current_);
}

void PhysicsWorld::FillContacts(Event& e, const Pair& p) {
    const btPersistentManifold* m = p.manifold;
    e.contactBegin = static_cast<int>(contactPool_.size());
    Vec3 impulse(0.0f);
    for (int k = 0; k < m->getNumContacts() && e.contactCount < Collision::kMaxContacts; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > kContactOffset) continue;
        Collider* c0 = ResolveCollider(m->getBody0(), pt.m_index0);
        Collider* c1 = ResolveCollider(m->getBody1(), pt.m_index1);
        bool aFirst = c0 == p.a && c1 == p.b;
        if (!aFirst && !(c0 == p.b && c1 == p.a)) continue;
        // Bullet's normal points from the second object toward the first.
        Vec3 normal = FromBt(pt.m_normalWorldOnB) * (aFirst ? 1.0f : -1.0f);
        ContactPoint cp;
        cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * btScalar(0.5));
        cp.normal = normal;
        cp.separation = pt.getDistance();
        cp.thisCollider = p.a;
        cp.otherCollider = p.b;
        contactPool_.push_back(cp);
        impulse += normal * static_cast<float>(pt.getAppliedImpulse());
        ++e.contactCount;
    }
    e.impulse = impulse;
    // As they came in, before the solver took the speed out of the impact.
    auto velocityOf = [](const Collider* c) { return c->body_ ? c->body_->stepStartVelocity_ : Vec3(0.0f); };
    e.relativeVelocity = velocityOf(p.b) - velocityOf(p.a);
}

bool PhysicsWorld::CurrentEventAlive() const {
    return dispatchIndex_ < events_.size() && events_[dispatchIndex_].a != nullptr;
}

void PhysicsWorld::DispatchEvents() {
    if (events_.empty()) return;
    dispatching_ = true;
    for (dispatchIndex_ = 0; dispatchIndex_ < events_.size(); ++dispatchIndex_) {
        const Event& e = events_[dispatchIndex_];
        if (!e.a) continue;
        deliveringSide_ = 0;
        GameObject* bodyA = e.a->body_ ? e.a->body_->gameObject : nullptr;
        DeliverSide(e.a, e.b, bodyA, e.kind, e.trigger, &e, nullptr, true);
        if (!CurrentEventAlive()) continue;
        deliveringSide_ = 1;
        GameObject* bodyB = e.b->body_ ? e.b->body_->gameObject : nullptr;
        DeliverSide(e.b, e.a, bodyB, e.kind, e.trigger, &e, nullptr, false);
    }
    dispatching_ = false;
    events_.clear();
}

void PhysicsWorld::DeliverSide(Collider* self, Collider* other, GameObject* bodyObject, EventKind kind, bool trigger,
                               const Event* e, const PendingExit* exit, bool selfIsA) {
    uint32_t bit = CallbackBit(trigger, kind);
    if (!bit) return;
    auto alive = [&] { return e ? CurrentEventAlive() : (exit->a && exit->b); };
    GameObject* targets[2] = {self->gameObject, bodyObject != self->gameObject ? bodyObject : nullptr};
    Collision collision;
    bool built = false;
    for (GameObject* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        Ref<GameObject> guard(target);
        for (size_t k = 0; guard && k < target->components().size(); ++k) {
            Component* comp = target->components()[k].get();
            if (!(comp->callbackMask() & bit)) continue;
            // A callback before this one may have switched the object off.
            if (!target->activeInHierarchy()) break;
            if (trigger) {
                if (kind == kEnter)
                    comp->OnTriggerEnter(other);
                else if (kind == kStay)
                    comp->OnTriggerStay(other);
                else
                    comp->OnTriggerExit(other);
            } else {
                if (!built) {
                    built = true;
                    // A collider leaving the world has already left its body; the pair remembers it.
                    GameObject* otherBodyObject = exit ? (selfIsA ? exit->bodyB.Get() : exit->bodyA.Get())
                                                       : other->body_ ? other->body_->gameObject : nullptr;
                    collision.collider = other;
                    collision.rigidbody = otherBodyObject ? otherBodyObject->GetComponent<Rigidbody>() : nullptr;
                    collision.gameObject = otherBodyObject ? otherBodyObject : other->gameObject;
                    collision.transform = &collision.gameObject->transform;
                    if (e && kind == kEnter) {
                        float sign = selfIsA ? 1.0f : -1.0f;
                        collision.relativeVelocity = e->relativeVelocity * sign;
                        collision.impulse = e->impulse * sign;
                        collision.contactCount = e->contactCount;
                        for (int i = 0; i < e->contactCount; ++i) {
                            ContactPoint cp = contactPool_[static_cast<size_t>(e->contactBegin + i)];
                            if (!selfIsA) {
                                cp.normal = -cp.normal;
                                std::swap(cp.thisCollider, cp.otherCollider);
                            }
                            collision.contacts[static_cast<size_t>(i)] = cp;
                        }
                    }
                }
                if (kind == kEnter)
                    comp->OnCollisionEnter(collision);
                else
                    comp->OnCollisionExit(collision);
            }
            if (!alive()) return;
        }
    }
}

void PhysicsWorld::PurgePairs(Collider* c, std::vector<PendingExit>& exits) {
    auto bodyObjectOf = [](const Collider* x) -> GameObject* { return x->body_ ? x->body_->gameObject : nullptr; };
    auto exitFor = [&](Collider* a, Collider* b, bool trigger, uint8_t sides) {
        PendingExit x;
        x.a = a;
        x.b = b;
        x.bodyA = bodyObjectOf(a);
        x.bodyB = bodyObjectOf(b);
        x.trigger = trigger;
        x.sides = sides;
        exits.push_back(std::move(x));
    };
    // Events of this step not yet delivered: an Enter nobody heard needs no Exit, an Exit still
    // owed goes out now while the collider is alive, and nothing else about it is delivered.
    uint64_t enterA = 0, enterB = 0;
    bool currentIsEnter = false;
    std::vector<std::pair<uint64_t, uint64_t>> unheard;
    if (dispatching_) {
        for (size_t k = dispatchIndex_; k < events_.size(); ++k) {
            Event& e = events_[k];
            if (!e.a || (e.a != c && e.b != c)) continue;
            bool current = k == dispatchIndex_;
            if (e.kind == kEnter) {
                if (current) {
                    currentIsEnter = true;
                    enterA = e.idA, enterB = e.idB;
                } else {
                    unheard.emplace_back(e.idA, e.idB);
                }
            } else if (e.kind == kExit) {
                uint8_t sides = current ? (deliveringSide_ == 0 ? 2 : 0) : 3;
                if (sides) exitFor(e.a, e.b, e.trigger, sides);
            }
            e.a = e.b = nullptr;
        }
    }
    if (c->pairCount_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < pairs_.size(); ++r) {
        Pair p = pairs_[r];
        if (p.a != c && p.b != c) {
            pairs_[w++] = p;
            continue;
        }
        --p.a->pairCount_;
        --p.b->pairCount_;
        auto key = std::make_pair(p.idA, p.idB);
        if (std::find(unheard.begin(), unheard.end(), key) != unheard.end()) continue;
        uint8_t sides = 3;
        // Mid-Enter: only the side that heard it hears the Exit.
        if (currentIsEnter && p.idA == enterA && p.idB == enterB && deliveringSide_ == 0) sides = 1;
        exitFor(p.a, p.b, p.trigger, sides);
    }
    pairs_.resize(w);
}

void PhysicsWorld::DeliverExits(std::vector<PendingExit>& exits) {
    for (const PendingExit& x : exits) {
        Collider* a = x.a.Get();
        Collider* b = x.b.Get();
        if (!a || !b) continue;
        if (x.sides & 1) DeliverSide(a, b, x.bodyA.Get(), kExit, x.trigger, nullptr, &x, true);
        a = x.a.Get();
        b = x.b.Get();
        if (!a || !b) continue;
        if (x.sides & 2) DeliverSide(b, a, x.bodyB.Get(), kExit, x.trigger, nullptr, &x, false);
    }
}

// ---- queries ---------------------------------------------------------------------------------

void PhysicsWorld::RefreshAabbs() {
    if (!aabbsStale_) return;
    // The broadphase boxes date from before the step's motion.
    world_->updateAabbs();
    aabbsStale_ = false;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, includeTriggers);
    return out;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                uint32_t layerMask, bool includeTriggers) {
    results.clear();
    SyncTransforms();
    RefreshAabbs();
    struct Collect : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collect;
    queryScratch_.clear();
    collect.out = &queryScratch_;
    btVector3 r(radius, radius, radius);
    broadphase_->aabbTest(ToBt(center) - r, ToBt(center) + r, collect);
    float r2 = radius * radius;
    auto consider = [&](Collider* c) {
        if (!(layerMask & (1u << (c->gameObject->layer() & 31)))) return;
        if (c->isTrigger_ && !includeTriggers) return;
        Vec3 d = c->ClosestPoint(center) - center;
        if (glm::dot(d, d) <= r2) results.push_back(c);
    };
    for (const btCollisionObject* obj : queryScratch_) {
        if (obj->getUserIndex() == kKindLoose)
            consider(static_cast<Collider*>(obj->getUserPointer()));
        else if (obj->getUserIndex() == kKindBody)
            for (Collider* c : static_cast<Rigidbody*>(obj->getUserPointer())->solids_) consider(c);
    }
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return static_cast<int>(results.size());
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool includeTriggers) {
    float len = glm::length(direction);
    if (len < 1e-8f || maxDistance <= 0) return false;
    SyncTransforms();
    RefreshAabbs();
    struct Nearest : btCollisionWorld::RayResultCallback {
        uint32_t mask = 0;
        bool triggers = true;
        int child = -1;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            int flags = o->getUserIndex2();
            if (flags & kFlagNoShape) return false;
            if ((flags & kFlagTrigger) && !triggers) return false;
            return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return r.m_hitFraction;
        }
    } nearest;
    nearest.mask = layerMask;
    nearest.triggers = includeTriggers;
    Vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    world_->rayTest(from, to, nearest);
    if (!nearest.hasHit()) return false;
    Collider* c = ResolveCollider(nearest.m_collisionObject, nearest.child);
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->body_;
    hit.distance = nearest.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(nearest.normal));
    return true;
}

Vec3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vec3& point) const {
    return collider.ClosestPoint(point);
}

}  // namespace engine
