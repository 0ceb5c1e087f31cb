/*
 * Collects the rigidbodies under a rig and flips them together between kinematic and dynamic, with
 * Apply bringing each part in line with on_.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Ragdoll::Awake() { Collect(); }

void Ragdoll::Collect() {
    parts_.clear();
    Transform* root = rig ? rig : transform();
    std::vector<Rigidbody*> found;
    root->gameObject->GetComponentsInChildren<Rigidbody>(found, true);
    for (Rigidbody* b : found) parts_.emplace_back(b);
    // When the ragdoll is already on, this also brings its parts to rest.
    Apply(false);
}

void Ragdoll::SetRagdoll(bool on, bool inheritVelocity) {
    if (parts_.empty()) Collect();
    // Repeating the current mode changes nothing, velocities included.
    if (on == on_) return;
    on_ = on;
    Apply(inheritVelocity);
}

void Ragdoll::Apply(bool inheritVelocity) {
    for (auto& ref : parts_) {
        Rigidbody* b = ref.Get();
        // Parts whose reference no longer yields a body are skipped.
        if (!b) continue;
        if (!on_) {
            b->SetKinematic(true);
            continue;
        }
        // A kinematic part's velocity is the motion it followed in the last step.
        b->SetKinematic(false);
        if (!inheritVelocity) {
            b->SetVelocity(Vec3(0.0f));
            b->SetAngularVelocity(Vec3(0.0f));
        }
    }
}

}  // namespace engine
