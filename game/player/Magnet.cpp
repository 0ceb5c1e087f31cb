/*
 * Starts the magnet pull on the listed items whose type is Coin.
 */
#include "game/player/Magnet.h"

#include "game/waves/WaveController.h"

namespace game {

void Magnet::Effect() {
    WaveController* waves = WaveController::Instance();
    if (!waves) return;
    for (const engine::Ref<Item>& ref : waves->ItemList) {
        Item* item = ref.Get();
        if (!item || item->itemType != ItemType::Coin) continue;
        item->SetMagnet(true);
        // An item already on its way starts its pull progress over.
        item->timeMove = 0;
    }
}

}  // namespace game
