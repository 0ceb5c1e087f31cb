/*
 * Gives a character's object its passive controller and links the two, or hands back the
 * controller already there; a null character yields null.
 */
#include "game/content/PassiveSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/CharacterBase.h"
#include "game/player/PassiveController.h"

namespace game::content {

PassiveController* AttachPassives(engine::Engine& /*e*/, CharacterBase* character) {
    if (!character) return nullptr;
    if (auto* existing = character->GetComponent<PassiveController>()) return existing;
    auto* passives = character->gameObject->AddComponent<PassiveController>();
    // Set only on a new controller; an existing one is returned untouched.
    passives->character = character;
    return passives;
}

}  // namespace game::content
