#include "game/player/Meat.h"

#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"

namespace game {

void Meat::Effect() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->characterBase) return;
    CharacterBase* character = gc->characterBase;
    character->UpdateHealth(recover * character->currentMaxHealth);
    // The heal shows even at full health, where it changes nothing.
    const engine::Vec3 p = gc->currentCharacter ? gc->currentCharacter->position() : character->GetPosition();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(p.x, p.y + 0.3f, p.z, "Heal");
}

}  // namespace game
