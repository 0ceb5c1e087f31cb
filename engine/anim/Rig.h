#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Local placement of one bone, kept so a pose can be put back after sampling a clip over it.
struct BonePose {
    Ref<Transform> bone;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
};

// Helpers for a character made of named bone objects.
class Rig {
public:
    // The hips bone's name carries this tag; it is the bone ragdolls and stand-ups pivot on.
    static constexpr std::string_view kHipsTag = "Root_M";

    // `root` itself or its first descendant, depth first, whose name contains the hips tag.
    static Transform* FindHips(Transform& root);

    // Local poses of every object under `root` (not `root` itself), depth first.
    static void CapturePose(const Transform& root, std::vector<BonePose>& out);
    // Puts back a captured pose; bones destroyed since are skipped.
    static void ApplyPose(const std::vector<BonePose>& pose);
};

}  // namespace engine
