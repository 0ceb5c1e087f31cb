/*
 * Finds a character's hips bone by name, and saves and restores the local placement of the bones
 * under a root, walking the Transform children recursively.
 */
#include "engine/anim/Rig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Transform* FindTagged(const Transform& t) {
    for (Transform* c : t.children()) {
        // A child is tested before its own subtree, and that subtree before the next sibling, so
        // the first match in depth-first order wins.
        if (c->gameObject->name.find(Rig::kHipsTag) != std::string::npos) return c;
        if (Transform* found = FindTagged(*c)) return found;
    }
    return nullptr;
}

void Capture(const Transform& t, std::vector<BonePose>& out) {
    for (Transform* c : t.children()) {
        // A parent is listed before its children. The Ref lets ApplyPose notice a bone destroyed
        // since.
        out.push_back(BonePose{Ref<Transform>(c), c->localPosition(), c->localRotation()});
        Capture(*c, out);
    }
}

}  // namespace

Transform* Rig::FindHips(Transform& root) {
    if (root.gameObject->name.find(kHipsTag) != std::string::npos) return &root;
    return FindTagged(root);
}

void Rig::CapturePose(const Transform& root, std::vector<BonePose>& out) {
    out.clear();
    Capture(root, out);
}

void Rig::ApplyPose(const std::vector<BonePose>& pose) {
    for (const BonePose& p : pose) {
        Transform* t = p.bone.Get();
        if (!t) continue;
        t->SetLocalPosition(p.localPosition);
        t->SetLocalRotation(p.localRotation);
    }
}

}  // namespace engine
