#include "game/rewards/OpenChest.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"

namespace game {

void OpenChest::StartFx() {
    if (!fx) return;
    // The burst goes off where the character stands, where the chest was picked up.
    if (GameController* gc = GameController::Instance(); gc && gc->currentCharacter)
        fx->transform()->SetPosition(gc->currentCharacter->position() + engine::Vec3(0, 1, 0));
    fx->gameObject->SetActive(true);
    fx->Play();
}

}  // namespace game
