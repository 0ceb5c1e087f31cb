#pragma once
#include "engine/core/Math.h"

namespace game {

// One bone's local placement in a pose: what get-up blending copies from the fallen ragdoll and
// from the first frame of a stand-up clip, and interpolates between.
struct BoneTransform {
    engine::Vec3 Position{0, 0, 0};
    engine::Quat Rotation{1, 0, 0, 0};
};

}  // namespace game
