/*
 * Turns Bullet's manifolds into callbacks in three stages: gather the touching pairs into
 * current_, merge them with pairs_ to fill events_, then deliver the events in order. Both pair
 * lists are sorted by the two instance ids and hold no duplicates, which the merge relies on. A
 * callback may take a collider out of the world, so PurgePairs blanks the events naming it and
 * returns the Exits still owed, which DeliverExits sends. It learns how far delivery has got from
 * dispatching_, dispatchIndex_ and deliveringSide_.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/PooledDispatcher.h"

// PhysicsWorld's contact pass: the step's touching pairs against the last step's, and the Enter,
// Stay and Exit callbacks sent to both sides.
namespace engine {

using bt::FromBt;
using namespace physics_parts;

namespace {

constexpr uint32_t kContactCallbacks =
    kCbTriggerEnter | kCbTriggerStay | kCbTriggerExit | kCbCollisionEnter | kCbCollisionExit;

bool ObjectListens(const GameObject* go) {
    return (go->callbackUnion() & kContactCallbacks) != 0;
}

// Whether anyone hears of this collider's contacts: its object or its body's. Asked of the
// colliders that touch something, not of every collider each step.
bool AnyoneListens(const Collider* c, const GameObject* bodyObject) {
    return ObjectListens(c->gameObject) ||
           (bodyObject && bodyObject != c->gameObject && ObjectListens(bodyObject));
}

// kind is an EventKind read as a number: 0 is Enter, 1 is Stay, 2 is Exit, so the enum must keep
// those values. A solid Stay gives 0, on which DeliverSide returns at once.
uint32_t CallbackBit(bool trigger, int kind) {
    if (trigger) return kind == 0 ? kCbTriggerEnter : kind == 1 ? kCbTriggerStay : kCbTriggerExit;
    if (kind == 0) return kCbCollisionEnter;
    return kind == 2 ? static_cast<uint32_t>(kCbCollisionExit) : 0u;
}

}  // namespace

// For a body, the child index picks from solids_, so that list must keep the order of the shape's
// children. With three solids, child 2 gives solids[2], while -1 or 3 falls back to solids[0].
// Null means an object of another kind or a body with no solids, and callers must check for it.
Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* obj, int childIndex) {
    if (obj->getUserIndex() == kKindLoose) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() != kKindBody) return nullptr;
    auto* b = static_cast<Rigidbody*>(obj->getUserPointer());
    const auto& solids = b->solids_;
    if (solids.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size())
        return solids[static_cast<size_t>(childIndex)];
    return solids[0];
}

int PhysicsWorld::manifoldCount() const {
    return dispatcher_->getNumManifolds();
}

int PhysicsWorld::contactPointCount() const {
    int points = 0;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        points += dispatcher_->getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

void PhysicsWorld::ProcessContacts() {
    // Having no manifolds is not enough to stop here: pairs left from the last step still need
    // their Exit.
    if (pairs_.empty() && dispatcher_->getNumManifolds() == 0) return;
    GatherPairs();
    MakeEvents();
    DispatchEvents();
}

// Walks the contact points rather than the manifolds, because one manifold between two bodies can
// hold points of several collider pairs.
void PhysicsWorld::GatherPairs() {
    auto listens = [](const Collider* c) {
        return AnyoneListens(c, c->body_ ? c->body_->gameObject : nullptr);
    };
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
            // Points of one pair often follow each other, so a run of them only lowers the
            // distance of the entry just added.
            if (c0 == last0 && c1 == last1) {
                current_.back().distance = std::min(current_.back().distance, distance);
                continue;
            }
            last0 = c0;
            last1 = c1;
            if (!listens(c0) && !listens(c1)) {
                // Nothing was added for this pair, so it must not count as the last one: the next
                // point would otherwise change the distance of an unrelated entry, or of none at
                // all in an empty list.
                last0 = last1 = nullptr;
                continue;
            }
            // The smaller id goes first, so ids 9 and 4 are stored as (4, 9) whichever way round
            // Bullet reports them. The same pair then matches itself from step to step.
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
        // After the sort equal pairs are neighbours, so a look at the last entry kept is enough.
        // Distances 0.03 and -0.01 for one pair leave a single entry at -0.01.
        if (w > 0 && current_[w - 1].idA == current_[r].idA && current_[w - 1].idB == current_[r].idB) {
            current_[w - 1].distance = std::min(current_[w - 1].distance, current_[r].distance);
            continue;
        }
        current_[w++] = current_[r];
    }
    current_.resize(w);
}

// Merges the two sorted lists in one pass. With (1,2), (1,5) in pairs_ and (1,5), (3,4) in
// current_, the result is an Exit for (1,2), a Stay for (1,5) if it is a trigger pair and nothing
// if it is solid, and an Enter for (3,4) if it is close enough. current_ then becomes the list the
// next step compares with.
void PhysicsWorld::MakeEvents() {
    events_.clear();
    // Events point into the pool by index, so the two are emptied together.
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
            // When neither pair sorts before the other their ids are equal, and both flags come
            // out true: the pair was there last step and still is.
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
    // Id 0 marks the new pairs that were not yet close enough, so no real collider may have it.
    // Once erased they are absent from pairs_, and the next step judges them as new again.
    std::erase_if(current_, [](const Pair& p) { return p.idA == 0; });
    // pairCount_ is the number of entries in pairs_ that name the collider. The old list is taken
    // off and the new one added before the swap; PurgePairs trusts a zero to mean there is nothing
    // to search for.
    for (const Pair& p : pairs_) --p.a->pairCount_, --p.b->pairCount_;
    for (const Pair& p : current_) ++p.a->pairCount_, ++p.b->pairCount_;
    // Done before any callback runs, so a PurgePairs called from one already works on this step's
    // pairs.
    pairs_.swap(current_);
}

// Copies the pair's touching points into contactPool_, as seen from p.a, and sums their impulses.
// The sum covers only the points copied, at most Collision::kMaxContacts of them.
void PhysicsWorld::FillContacts(Event& e, const Pair& p) {
    const btPersistentManifold* m = p.manifold;
    e.contactBegin = static_cast<int>(contactPool_.size());
    Vec3 impulse(0.0f);
    for (int k = 0; k < m->getNumContacts() && e.contactCount < Collision::kMaxContacts; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > kContactOffset) continue;
        Collider* c0 = ResolveCollider(m->getBody0(), pt.m_index0);
        Collider* c1 = ResolveCollider(m->getBody1(), pt.m_index1);
        // The manifold may have the pair the other way round, or hold points of other colliders of
        // the same bodies; the latter are skipped. The stored normal then points toward p.a in
        // either case.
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
    // A collider without a body counts as standing still. If a came in at 3 along x against a
    // wall, the result is -3 along x, the speed of b as seen from a.
    e.relativeVelocity = velocityOf(p.b) - velocityOf(p.a);
}

// PurgePairs sets both colliders of an event to null when either leaves, so testing one is enough.
bool PhysicsWorld::CurrentEventAlive() const {
    return dispatchIndex_ < events_.size() && events_[dispatchIndex_].a != nullptr;
}

// The index is a member rather than a local so that PurgePairs, called from inside a callback, can
// tell the delivered events from those still waiting. The event is held by reference, so nothing
// may add to events_ during the loop.
void PhysicsWorld::DispatchEvents() {
    if (events_.empty()) return;
    dispatching_ = true;
    for (dispatchIndex_ = 0; dispatchIndex_ < events_.size(); ++dispatchIndex_) {
        const Event& e = events_[dispatchIndex_];
        if (!e.a) continue;
        deliveringSide_ = 0;
        GameObject* bodyA = e.a->body_ ? e.a->body_->gameObject : nullptr;
        DeliverSide(e.a, e.b, bodyA, e.kind, e.trigger, &e, nullptr, true);
        // The first side's callbacks may have removed either collider; e.b must not be read before
        // this check.
        if (!CurrentEventAlive()) continue;
        deliveringSide_ = 1;
        GameObject* bodyB = e.b->body_ ? e.b->body_->gameObject : nullptr;
        DeliverSide(e.b, e.a, bodyB, e.kind, e.trigger, &e, nullptr, false);
    }
    dispatching_ = false;
    events_.clear();
}

// Calls the listeners on the collider's own object, then those on its body's object if that is a
// different one. Exactly one of e and exit is set: e for an event of the step, exit for one sent
// by DeliverExits.
void PhysicsWorld::DeliverSide(Collider* self, Collider* other, GameObject* bodyObject, EventKind kind,
                               bool trigger, const Event* e, const PendingExit* exit, bool selfIsA) {
    uint32_t bit = CallbackBit(trigger, kind);
    if (!bit) return;
    auto alive = [&] { return e ? CurrentEventAlive() : (exit->a && exit->b); };
    GameObject* targets[2] = {self->gameObject, bodyObject != self->gameObject ? bodyObject : nullptr};
    Collision collision;
    bool built = false;
    for (GameObject* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        Ref<GameObject> guard(target);
        // A callback may destroy the object or change its component list, so the guard and the
        // size are checked anew on each pass.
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
                // Built only when a listener is found, then shared by the rest of this side's
                // listeners.
                if (!built) {
                    built = true;
                    // A collider leaving the world has already left its body; the pair remembers it.
                    GameObject* otherBodyObject = exit ? (selfIsA ? exit->bodyB.Get() : exit->bodyA.Get())
                                                  : other->body_ ? other->body_->gameObject
                                                                 : nullptr;
                    collision.collider = other;
                    collision.rigidbody =
                        otherBodyObject ? otherBodyObject->GetComponent<Rigidbody>() : nullptr;
                    collision.gameObject = otherBodyObject ? otherBodyObject : other->gameObject;
                    collision.transform = &collision.gameObject->transform;
                    // Only an Enter carries contacts, impulse and velocity; an Exit leaves them as
                    // Collision sets them up.
                    if (e && kind == kEnter) {
                        // The event is stored from a's point of view, so for b the vectors are
                        // negated and the two colliders of each contact swapped.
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
            // Once either collider is gone, the remaining components and the second target hear
            // nothing more of this event.
            if (!alive()) return;
        }
    }
}

// Takes c out of pairs_ and out of the undelivered events, and appends the Exits owed to exits
// without calling anyone. It records the body objects from body_, so it must run while the
// collider is still on its body.
void PhysicsWorld::PurgePairs(Collider* c, std::vector<PendingExit>& exits) {
    auto bodyObjectOf = [](const Collider* x) -> GameObject* {
        return x->body_ ? x->body_->gameObject : nullptr;
    };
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
                // Bit 1 stands for side a and bit 2 for side b. An Exit being delivered to a still
                // owes b, giving 2; one being delivered to b owes nobody, giving 0; one not yet
                // started owes both, giving 3.
                uint8_t sides = current ? (deliveringSide_ == 0 ? 2 : 0) : 3;
                if (sides) exitFor(e.a, e.b, e.trigger, sides);
            }
            e.a = e.b = nullptr;
        }
    }
    // Comes after the events on purpose: a pair with a waiting Exit has already left pairs_, so
    // the count can be zero while that Exit is still owed.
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
        // A pair that switched between trigger and solid has an Exit followed by an Enter. If it
        // is purged during that Exit, the Enter is unheard, and only what remains of the Exit goes
        // out.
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
        // Looked up again because the callbacks of the first side may have destroyed either
        // collider.
        a = x.a.Get();
        b = x.b.Get();
        if (!a || !b) continue;
        if (x.sides & 2) DeliverSide(b, a, x.bodyB.Get(), kExit, x.trigger, nullptr, &x, false);
    }
}

}  // namespace engine
