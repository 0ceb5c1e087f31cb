/*
 * Lists a gem with the wave controller when it is enabled, and on collection plays a sound and
 * gives the character its experience.
 */
#include "game/player/GemXp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/shell/AudioManager.h"
#include "game/waves/WaveController.h"

namespace game {

// Item::OnEnable is not called, so the spin starts from Item::Start alone.
void GemXp::OnEnable() {
    if (WaveController* waves = WaveController::Instance()) waves->AddListItems(this);
}

void GemXp::Effect() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Exp);
    GameController* gc = GameController::Instance();
    if (gc && gc->characterBase) gc->characterBase->UpdateExp(xp);
}

// Item::Collect still uses the gem after this call, so the object must outlive it.
void GemXp::Vanish() { engine().Destroy(gameObject); }

}  // namespace game
