#include "game/player/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/shell/AudioManager.h"

namespace game {

void Coin::Awake() {
    Item::Awake();
    if (!col) col = itemCollider;
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void Coin::Effect() {
    // A victory coin still on its solid collider would bump the character while it is pulled in.
    if (col) col->SetTrigger(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Gold);
    GameController* gc = GameController::Instance();
    if (gc && gc->inGameData) gc->inGameData->UpdateGoldEarn(value);
}

void Coin::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kGroundLayer) return;
    if (col) col->SetTrigger(true);
    if (rb) rb->SetKinematic(true);
}

}  // namespace game
