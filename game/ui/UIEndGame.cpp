/*
 * Fills the result screen at the end of a run and routes its buttons. ShowEndGame stores the
 * result first, because ShowVictoryBtn picks the title, sound, buttons and event name from
 * isVictory. EndGame then copies the held skills and passives before it fills the counters and the
 * icons; the icon passes need those copies, as they read entry k of the list beside the k-th entry
 * of the SkillData map. The run's figures come from GameController, the gold goes to GameManager,
 * and the buttons lead on through UIMenu or UIGamePlay.
 */
#include "game/ui/UIEndGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/rewards/UISkillSelected.h"
#include "game/services/Analytics.h"
#include "game/shell/AudioManager.h"
#include "game/skills/SkillData.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIAnimCoin.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMenu.h"

namespace game {

namespace {

engine::GameObject* Badge(engine::Transform* icon) {
    // Badges are found by child name; a null icon or one without that child gives null, which the
    // callers test for.
    engine::Transform* lv = icon ? icon->Find("Lv") : nullptr;
    return lv ? lv->gameObject : nullptr;
}

// The k-th icon shows its badge with the level and the given picture.
void ShowIcon(engine::Transform* row, int k, int level, const std::string& sprite) {
    // Entries beyond the last icon of the row are dropped here, before GetChild is asked for a
    // child that does not exist.
    if (!row || k >= row->childCount()) return;
    engine::Transform* icon = row->GetChild(k);
    if (engine::GameObject* badge = Badge(icon)) {
        badge->SetActive(true);
        // Level 3 reads "Lv.3", while level 5, equal to kMaxLevel, reads "Max".
        if (engine::Transform* t = badge->transform.Find("lvTxt"))
            if (auto* txt = t->gameObject->GetComponent<engine::Text>())
                txt->text = level == UIEndGame::kMaxLevel ? "Max" : "Lv." + std::to_string(level);
    }
    if (auto* image = icon->gameObject->GetComponent<engine::Image>()) {
        // An empty name is assigned too, but then the slot keeps its tint.
        image->sprite = sprite;
        // The empty slot's dark tint would darken the picture.
        if (!sprite.empty()) image->color = engine::Color::White();
    }
}

void HideBadges(engine::Transform* row) {
    if (!row) return;
    for (engine::Transform* icon : row->children())
        if (engine::GameObject* badge = Badge(icon)) badge->SetActive(false);
}

int CurrentMap() {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the first map is assumed.
    return gm ? gm->currentMap : 1;
}

}  // namespace

engine::Text* UIEndGame::ResultText(const char* name) const {
    engine::Transform* t = ResultContent ? ResultContent->Find(name) : nullptr;
    return t ? t->gameObject->GetComponent<engine::Text>() : nullptr;
}

void UIEndGame::ShowEndGame(bool win) {
    shown = true;
    isWin = win;
    isVictory = win;
    ShowVictoryBtn();
    engine::Log::Info(std::string("isVictory ") + (isVictory ? "True" : "False"));
    EndGame();
}

void UIEndGame::ShowVictoryBtn() {
    AudioManager* audio = AudioManager::Instance();
    // Running sounds are stopped before the win or lose sound starts; the other way round, that
    // sound would be cut off as well.
    if (audio) audio->StopAll();
    const int map = CurrentMap();
    // Past the second map there is no next map to offer, so the way on is always a retry.
    const bool next = isVictory && map <= 2;
    if (NextObBtn) NextObBtn->SetActive(next);
    if (ResetObBtn) ResetObBtn->SetActive(!next);
    std::string prefix;
    if (isVictory) {
        if (audio) audio->PlaySound(soundType::Win);
        if (title) title->text = "MAP " + std::to_string(map) + " Completed";
        prefix = "Playing_Victory_";
    } else {
        if (audio) audio->PlaySound(soundType::Lose);
        if (title) title->text = "You Lose";
        prefix = "Playing_Lose_";
    }
    // The map number ends the event name, so a win on map 2 is logged as "Playing_Victory_2".
    Analytics::LogEvent(prefix + std::to_string(map));
}

void UIEndGame::EndGame() {
    // ShowIcon only switches badges on, so they are all hidden first; otherwise slots without a
    // skill would keep theirs.
    HideBadges(SkillsOb);
    HideBadges(PassivesOb);
    if (SkillData* data = SkillData::Instance()) {
        for (const auto& [name, skill] : data->dictSkillAvailable) skills.push_back(skill);
        for (const auto& [name, passive] : data->dictPassiveAvailable) passives.push_back(passive);
    }
    SetResult();
    ShowSkill();
    ShowPassive();
}

void UIEndGame::SetResult() {
    UIMenu* menu = UIMenu::Instance();
    if (menu && menu->UICoin) menu->UICoin->SetActive(true);

    // The figures stay 0 when there is no run data, and the screen is still filled.
    int kills = 0, level = 0, gold = 0;
    if (GameController* gc = GameController::Instance(); gc && gc->inGameData) {
        kills = gc->inGameData->TotalKilled();
        level = gc->inGameData->LevelReach();
        gold = gc->inGameData->GoldEarn();
    }
    // Looked up once because the gold line serves twice: as the text being counted up and as the
    // start of the coin burst.
    engine::Text* goldTxt = ResultText("GoldEarnTxt");
    if (CountCoin* counter = CountCoin::Instance()) {
        if (engine::Text* t = ResultText("TotalKillTxt"))
            counter->Count(0, kills, kKillCountSeconds, t, "Total killed: ");
        if (engine::Text* t = ResultText("LevelReachTxt"))
            counter->Count(0, level, kLevelCountSeconds, t, "Level Reach: ");
        if (goldTxt) counter->Count(0, gold, kGoldCountSeconds, goldTxt, "Gold Earn: ");
    }
    if (engine::Text* t = ResultText("TotalTimeTxt")) t->gameObject->SetActive(false);
    if (UIGamePlay* hud = UIGamePlay::Instance(); hud && hud->UICoin) hud->UICoin->SetActive(false);

    // This stands outside the counter and burst checks, so the gold is handed over even when
    // neither of them is present.
    if (GameManager* gm = GameManager::Instance()) gm->UpdateCoin(gold);

    if (gold > 0 && animCoin && goldTxt) {
        // A target set beforehand is kept; only an empty one is pointed at the menu's coin
        // display.
        if (!animCoin->target && menu && menu->UICoin) animCoin->target = &menu->UICoin->transform;
        animCoin->CoinFx(&goldTxt->gameObject->transform);
    }
}

void UIEndGame::ShowSkill() {
    UISkillSelected* icons = UISkillSelected::Instance();
    SkillData* data = SkillData::Instance();
    if (!data) return;
    int k = 0;
    for (const auto& [name, skill] : data->dictSkillAvailable) {
        if (k < static_cast<int>(skills.size()) && skills[static_cast<size_t>(k)])
            ShowIcon(SkillsOb, k, skills[static_cast<size_t>(k)]->level,
                     icons ? icons->GetSpriteSkill(name) : "");
        // k advances even when an entry is skipped, so the later icons stay in step with the map's
        // order.
        ++k;
    }
}

void UIEndGame::ShowPassive() {
    UISkillSelected* icons = UISkillSelected::Instance();
    SkillData* data = SkillData::Instance();
    if (!data) return;
    int k = 0;
    for (const auto& [name, passive] : data->dictPassiveAvailable) {
        if (k < static_cast<int>(passives.size()) && passives[static_cast<size_t>(k)])
            ShowIcon(PassivesOb, k, passives[static_cast<size_t>(k)]->level,
                     icons ? icons->GetSpritePassive(name) : "");
        // As in ShowSkill, a skipped entry still uses up its slot.
        ++k;
    }
}

void UIEndGame::NextBtn() {
    // The map is advanced before play starts. ResetBtn leaves this step out, which is what makes
    // it a retry of the current map.
    if (GameManager* gm = GameManager::Instance()) gm->NextMap();
    if (UIMenu* menu = UIMenu::Instance()) menu->PlayBtn();
}

void UIEndGame::ResetBtn() {
    if (UIMenu* menu = UIMenu::Instance()) menu->PlayBtn();
}

void UIEndGame::HomeBtn() {
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->HomeBtn();
}

}  // namespace game
