/*
 * Holds the player's profile and the chosen map, and gives PlayerData a set of callbacks through
 * which profile code can reach them. Awake installs the callbacks before InitData loads the
 * profile, so they are already in place when the profile's Init runs. A gold change goes to the
 * profile first and only then to the menu's text, and the menu parts are skipped when no menu
 * exists.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/services/Services.h"
#include "game/meta/SaveSystem.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UISetting.h"

namespace game {

GameState GameManager::gameState = GameState::Menu;

void GameManager::Awake() {
    // Found through the look-up, like the other singletons that handle their own creation.
    auto& ctx = PlayerData::Context();
    ctx.managerProfile = [] {
        GameManager* gm = GameManager::Instance();
        return gm ? &gm->playerData : nullptr;
    };
    ctx.currentMap = [] {
        GameManager* gm = GameManager::Instance();
        return gm ? gm->currentMap : 1;
    };
    ctx.checkAchievementNotification = [] {
        if (GameManager* gm = GameManager::Instance()) gm->CheckAchievementNotification();
    };
    InitData();
}

void GameManager::OnDestroy() {
    // A duplicate destroyed while another manager is cached must not wipe the callbacks that the
    // live one still needs.
    if (CachedInstance() == this || !CachedInstance()) PlayerData::Context() = {};
}

void GameManager::NextMap() { currentMap = std::min(currentMap + 1, 4); }

void GameManager::PrevMap() { currentMap = std::max(currentMap - 1, 1); }

void GameManager::InitData() {
    playerData = SaveSystem::LoadPlayer();
    playerData.Init();
    CheckAchievementNotification();
    SaveSystem::SavePlayer(playerData);
}

void GameManager::UpdateCoin(int32_t delta) {
    // Kept for the start of the count. The end is read back from the profile instead of being
    // worked out as old + delta, so any limit the profile applies shows in the text.
    int32_t old = playerData.Coin;
    playerData.UpdateCoin(delta);
    UIMenu* menu = UIMenu::Instance();
    CountCoin* counter = CountCoin::Instance();
    if (menu && counter && menu->coinTxt) counter->Count(old, playerData.Coin, 0.5f, menu->coinTxt, "");
}

void GameManager::SaveData() { SaveSystem::SavePlayer(playerData); }

void GameManager::CheckAchievementNotification() {
    UIMenu* menu = UIMenu::Instance();
    if (menu && menu->NotificaltionImg) menu->NotificaltionImg->SetActive(playerData.CheckAchievementComplete());
}

void GameManager::VibrationOn() {
    if (!UISetting::IsVibrationOff) engine::Services::Get(engine()).Vibration().Vibrate(100);
}

}  // namespace game
