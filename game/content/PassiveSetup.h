#pragma once

namespace engine {
class Engine;
}

namespace game {
class CharacterBase;
class PassiveController;
}  // namespace game

namespace game::content {

// Puts the passives on the character's object (once; a second call returns the same controller).
PassiveController* AttachPassives(engine::Engine& e, CharacterBase* character);

}  // namespace game::content
