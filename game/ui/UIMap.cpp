/*
 * Shows one map page at a time and keeps the play button and the locks in step with the player's
 * saved maps. OnEnable, NextBtn and PrevBtn pass through OpenMap, which switches the pages, sets
 * the play button and has CheckMap refresh the locks. Page indexes count from 0 but the game
 * manager's map numbers from 1, hence the + 1 and - 1 between them.
 */
#include "game/ui/UIMap.h"

#include "game/core/GameManager.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIMenu.h"

namespace game {

namespace {

// An index outside the saved list counts as closed.
bool MapOpen(int index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index >= static_cast<int>(gm->playerData.maps.size())) return false;
    return gm->playerData.maps[static_cast<size_t>(index)].IsOpen;
}

}  // namespace

void UIMap::OnEnable() {
    GameManager* gm = GameManager::Instance();
    // There is no early exit: a later open map replaces an earlier one, so with pages 0 and 1 open
    // it ends on page 1 with SetMap(2).
    for (int i = 0; i < static_cast<int>(Maps.size()); ++i)
        if (MapOpen(i)) {
            OpenMap(i);
            if (gm) gm->SetMap(i + 1);
        }
}

void UIMap::OpenMap(int mapId) {
    for (int i = 0; i < static_cast<int>(Maps.size()); ++i)
        if (Maps[static_cast<size_t>(i)]) Maps[static_cast<size_t>(i)]->SetActive(i == mapId);
    // There is no fourth map to play yet: its page never offers play.
    if (UIMenu* menu = UIMenu::Instance()) menu->ShowPlayBtn(MapOpen(mapId) && mapId < 3);
    CheckMap();
}

void UIMap::CheckMap() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Starts at 1, since the first page has no lock.
    for (int i = 1; i < static_cast<int>(gm->playerData.maps.size()) && i < static_cast<int>(Maps.size());
         ++i) {
        engine::GameObject* page = Maps[static_cast<size_t>(i)];
        if (!page) continue;
        if (engine::Transform* lock = page->transform.Find("lockImg"))
            lock->gameObject->SetActive(!MapOpen(i));
    }
}

void UIMap::NextBtn() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->NextMap();
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    OpenMap(gm->currentMap - 1);
}

void UIMap::PrevBtn() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    gm->PrevMap();
    OpenMap(gm->currentMap - 1);
}

}  // namespace game
