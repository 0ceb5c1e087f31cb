#include "game/player/Treasure.h"

#include "game/rewards/UITreasure.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace game {

void Treasure::Effect() {
    if (WaveController* waves = WaveController::Instance()) ++waves->treasureCollected;
    // The panel stays switched off until a chest opens it, so it is reached through the HUD.
    UIGamePlay* hud = UIGamePlay::Instance();
    if (UITreasure* panel = hud && hud->UITreasure ? hud->UITreasure->GetComponent<UITreasure>() : nullptr)
        panel->OpenTreasure();
}

}  // namespace game
