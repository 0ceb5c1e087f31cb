#include <algorithm>

#include "engine/physics/LeanDynamicsWorld.h"
#include "engine/physics/PhysicsWorldParts.h"

// PhysicsWorld's fixed step: the game's moves and transforms into Bullet, one Bullet step, the
// simulated poses back out, then the contacts.
namespace engine {

using bt::FromBt;
using bt::ToBt;
using namespace physics_parts;

void PhysicsWorld::FixedStep(Engine& engine) {
    Simulate(engine.time.fixedDeltaTime);
}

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

}  // namespace engine
