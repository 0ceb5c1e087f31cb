#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/LeanDynamicsWorld.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/PooledDispatcher.h"
#include "engine/physics/PooledSolver.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using namespace physics_parts;

namespace {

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

int GroupOf(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer & 31));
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
    world_ = std::make_unique<LeanDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 config_.get());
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

void PhysicsWorld::BodyChanged(Rigidbody* b) {
    MarkBodyDirty(b);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    MarkHomeless(c);
}

int PhysicsWorld::DepthOf(const Rigidbody* b) const {
    int d = 0;
    for (const Transform* t = b->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->registered_ && b->world_ == this)
                return b;
    return nullptr;
}

// ---- building Bullet objects -----------------------------------------------------------------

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
    if (!c->shape_ || c->shapeDirty_ || (c->builtPadded_ && !partOfBody) ||
        ScaleDiffers(scale, c->builtScale_)) {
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
    // Static geometry sleeps, so resting bodies cost nothing against it. A trigger stays awake,
    // carried by a body or not: Bullet skips a pair whose two sides both sleep, so a trigger
    // moved over a body at rest would pass through it unheard.
    obj->forceActivationState(body || c->isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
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
    obj->setBroadphaseHandle(
        broadphase_->createProxy(lo, hi, obj->getCollisionShape()->getShapeType(), obj, GroupOf(layer),
                                 static_cast<int>(LayerCollisionMask(layer)), dispatcher_.get()));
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
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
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
    if (b->inBullet_)
        world_->addRigidBody(rb, GroupOf(b->layer_), static_cast<int>(LayerCollisionMask(b->layer_)));
    b->inWorld_ = true;
    b->writtenVersion_ = SettledVersion(t);
    b->lastPosition_ = FromBt(x.getOrigin());
    b->lastRotation_ = FromBt(x.getRotation());
    // Joint frames hang on the simulated frame, which may have moved.
    for (CharacterJoint* j : joints_)
        if (j->builtBody_ == b || j->builtConnected_ == b) j->dirty_ = true;
}

}  // namespace engine
