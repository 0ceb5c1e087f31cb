/*
 * Finds the bone that stands for the body's position by searching the rigidbodies' object names,
 * unless bodyPos was already set.
 */
#include "game/player/HumanBase.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void HumanBase::Awake() {
    if (!bodyPos) bodyPos = FindBodyPos(*transform());
}

engine::Transform* HumanBase::FindBodyPos(engine::Transform& root) {
    std::vector<engine::Rigidbody*> bodies;
    root.gameObject->GetComponentsInChildren<engine::Rigidbody>(bodies, true);
    engine::Transform* found = nullptr;
    // The loop runs on past a match, so of two tagged bones the later one wins.
    for (engine::Rigidbody* b : bodies)
        if (b->gameObject->name.find(kRootBoneTag) != std::string::npos) found = b->transform();
    return found;
}

}  // namespace game
