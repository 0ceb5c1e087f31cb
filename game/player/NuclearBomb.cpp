/*
 * Hands the bomb's effect over to the wave controller.
 */
#include "game/player/NuclearBomb.h"

#include "game/waves/WaveController.h"

namespace game {

void NuclearBomb::Effect() {
    if (WaveController* waves = WaveController::Instance()) waves->NurClearBoom();
}

}  // namespace game
