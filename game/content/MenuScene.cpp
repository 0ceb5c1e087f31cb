#include "game/content/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/shell/LevelLoader.h"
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

    auto* loaderObj = e.CreateGameObject("LevelLoader");
    auto* loader = loaderObj->AddComponent<LevelLoader>();
    auto* screen = e.CreateGameObject("LoadingScreen", &canvas->transform);
    loader->loadingScreen = screen;
    loader->loadingImg = e.CreateGameObject("LoadingBar", &screen->transform)->AddComponent<engine::Image>();
    loader->loadingImg->type = engine::Image::Type::Filled;
    loader->loadingImg->fillAmount = 0;
    loader->loadingTxt = e.CreateGameObject("LoadingTxt", &screen->transform)->AddComponent<engine::Text>();
    loader->character = e.CreateGameObject("Runner", &screen->transform);
    screen->SetActive(false);
    e.CreateGameObject("GameManager")->AddComponent<GameManager>();
}

}  // namespace game::content
