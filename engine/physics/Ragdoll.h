#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;
class Transform;

// Switches every Rigidbody under a rig between following the animation (kinematic parts that
// track their bones) and being simulated (the bones then follow the parts). Starts switched off.
class Ragdoll : public Component {
public:
    // Root of the bones; this object when null.
    Transform* rig = nullptr;

    // Gathers the bodies under the rig again, inactive ones too, and puts them in the current mode.
    void Collect();
    // On: parts become dynamic at rest, or keeping the motion they had while following the
    // animation when `inheritVelocity` is set. Off: parts become kinematic again.
    void SetRagdoll(bool on, bool inheritVelocity = false);
    bool isRagdoll() const { return on_; }
    int partCount() const { return static_cast<int>(parts_.size()); }
    Rigidbody* part(int i) const { return parts_[static_cast<size_t>(i)].Get(); }

    void Awake() override;

private:
    void Apply(bool inheritVelocity);
    std::vector<Ref<Rigidbody>> parts_;
    bool on_ = false;
};

}  // namespace engine
