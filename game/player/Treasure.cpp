#include "game/player/Treasure.h"

#include <string>

#include "engine/core/Log.h"
#include "game/waves/WaveController.h"

namespace game {

void Treasure::Effect() {
    int count = 0;
    if (WaveController* waves = WaveController::Instance()) count = ++waves->treasureCollected;
    engine::Log::Info("Treasure: chest " + std::to_string(count) + " collected; the chest reward panel is not in the game yet");
}

}  // namespace game
