#include "game/content/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UISetting.h"

namespace game::content {

void BuildMenuScene(engine::Engine& e) {
    auto* canvas = e.CreateGameObject("MenuCanvas");
    auto* menu = canvas->AddComponent<UIMenu>();
    auto* home = e.CreateGameObject("UIHome", &canvas->transform);
    menu->UIHome = home;
    auto* coinPanel = e.CreateGameObject("UICoin", &home->transform);
    menu->UICoin = coinPanel;
    menu->coinTxt = e.CreateGameObject("coinTxt", &coinPanel->transform)->AddComponent<engine::Text>();
    menu->PlayBtnOb = e.CreateGameObject("PlayBtn", &home->transform);
    menu->NotificaltionImg = e.CreateGameObject("NotificaltionImg", &home->transform);
    menu->NotificaltionImg->AddComponent<engine::Image>();
    menu->UISettingOb = e.CreateGameObject("UISetting", &canvas->transform);
    menu->UISettingOb->AddComponent<UISetting>();
    menu->UISettingOb->SetActive(false);

    e.CreateGameObject("CountCoin")->AddComponent<CountCoin>();
    e.CreateGameObject("GameManager")->AddComponent<GameManager>();
}

}  // namespace game::content
