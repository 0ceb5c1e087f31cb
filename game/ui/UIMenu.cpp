#include "game/ui/UIMenu.h"

#include "game/core/GameManager.h"

namespace game {

void UIMenu::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm && coinTxt) coinTxt->text = std::to_string(gm->playerData.Coin);
}

}  // namespace game
