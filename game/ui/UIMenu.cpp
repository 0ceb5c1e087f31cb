/*
 * Moves the player between the home page and the play scene and fits the settings panel to where
 * it is opened. PlayBtn and HomeBtn mirror each other: each sets the shared game state, switches
 * the coin display and the music, and loads or unloads the play scene. ShowUISetting reads that
 * same state to pick the panel's buttons, so both set it before the scene changes.
 */
#include "game/ui/UIMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/services/Analytics.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/VarnoBridge.h"
#include "game/shell/AudioManager.h"
#include "game/shell/LevelLoader.h"

namespace game {

void UIMenu::Start() {
    GameManager* gm = GameManager::Instance();
    // Written once at start; a missing manager leaves the text as it was laid out.
    if (gm && coinTxt) coinTxt->text = std::to_string(gm->playerData.Coin);
}

void UIMenu::PlayBtn() {
    // This ends every running tween, not just the menu's, so it comes before the new scene is
    // asked for.
    engine().tweens.KillAll(false);
    GameManager::gameState = GameState::Playing;
    if (UIHome) UIHome->SetActive(false);
    if (UICoin) UICoin->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->SelectBgMusic();
    if (LevelLoader* loader = LevelLoader::Instance()) loader->LoadLevel(content::kPlayScene);
    int map = GameManager::Instance() ? GameManager::Instance()->currentMap : 1;
    // Map 2 is logged as "Playing_Level_002"; without a game manager the number falls back to 1.
    Analytics::LogEvent("Playing_Level_" + MordifyNumber(map));
}

void UIMenu::HomeBtn() {
    if (UICoin) UICoin->SetActive(true);
    // A run can be left while it is paused, so normal speed is restored here or the menu would
    // inherit the run's time scale.
    engine().time.timeScale = 1;
    GameManager::gameState = GameState::Menu;
    if (GameManager* gm = GameManager::Instance()) gm->CheckAchievementNotification();
    if (LevelLoader* loader = LevelLoader::Instance()) loader->UnLoadLevel(content::kPlayScene);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicBG(soundType::MENU_BGM);
}

void UIMenu::ShowUISetting(bool isShow) {
    if (!UISettingOb) return;
    UISettingOb->SetActive(isShow);
    if (!isShow) return;
    // The groups sit under UI/Content; if either level is missing the panel still shows, just with
    // its buttons unchanged.
    engine::Transform* content = UISettingOb->transform.Find("UI");
    content = content ? content->Find("Content") : nullptr;
    if (!content) return;
    engine::Transform* inGame = content->Find("InGame");
    engine::Transform* back = content->Find("BackBtn");
    // Any state other than Playing or Menu leaves both groups as they were last set.
    if (GameManager::gameState == GameState::Playing) {
        if (inGame) inGame->gameObject->SetActive(true);
        if (back) back->gameObject->SetActive(false);
    } else if (GameManager::gameState == GameState::Menu) {
        if (inGame) inGame->gameObject->SetActive(false);
        if (back) back->gameObject->SetActive(true);
    }
    // The consent button stays wherever the privacy-options form applies to this player, so it
    // can be reached on every opening of the panel, not only the first.
    if (engine::Transform* gdpr = content->Find("GDPR"))
        gdpr->gameObject->SetActive(VarnoBridge::instance && VarnoBridge::instance->isHaveGDPR);
}

void UIMenu::ShowPlayBtn(bool IsShow) {
    if (PlayBtnOb) PlayBtnOb->SetActive(IsShow);
}

void UIMenu::OnCornfirmAds() {
    // The form's answer is the ad network's; the menu does not use it.
    if (ApplovinBridge* ads = ApplovinBridge::instance) ads->ShowConsentFlowForExistingUser();
}

// 7 gives "007", 42 gives "042" and 100 stays "100"; a negative number is returned unpadded.
std::string UIMenu::MordifyNumber(int number) {
    if (number >= 0 && number <= 9) return "00" + std::to_string(number);
    if (number >= 10 && number <= 99) return "0" + std::to_string(number);
    return std::to_string(number);
}

}  // namespace game
