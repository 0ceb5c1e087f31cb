/*
 * Carries a campaign from one run to the next as a small state machine that Tick advances once a
 * frame. A finished run leads to a pause on its result screen, then to the home page, where
 * Between does the shopping and starts the next run. What happens there is written into the
 * finished run's entry in the report before the next run is opened. ClaimAll and SpendOnCheapest
 * keep no state of their own, so they work on whatever page they are given.
 */
#include "app/CampaignPilot.h"

#include <climits>

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/meta/Ability.h"
#include "game/meta/UIAblities.h"
#include "game/meta/UIAchievement.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMenu.h"

namespace app {

namespace {

// Presses the button at `path` under `root` as a tap would; false when there is none.
bool Press(engine::GameObject* root, const char* path) {
    // Find takes the path from `root`, and a null root counts as no button. A button hidden in the
    // hierarchy is refused too, since a player could not tap it.
    engine::Transform* t = root ? root->transform.Find(path) : nullptr;
    auto* button = t ? t->gameObject->GetComponent<engine::Button>() : nullptr;
    if (!button || !t->gameObject->activeInHierarchy()) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace

// Goes over the list again and again until a whole pass claims nothing. Each claim therefore has
// to change its record, by marking it rewarded or by putting a higher target in its place, or the
// loop would not end.
int CampaignPilot::ClaimAll(game::UIAchievement& page) {
    int claimed = 0;
    // A claim moves its kind to the next tier, which the run may have reached as well.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < page.AchievementList.size(); ++i) {
            const auto& record = page.AchievementList[i].record;
            if (!record || record->isRewarded || record->value < record->target) continue;
            page.Claim(static_cast<int>(i));
            ++claimed;
            again = true;
        }
    }
    return claimed;
}

int CampaignPilot::SpendOnCheapest(game::UIAblities& page, std::vector<std::string>* bought) {
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !page.abilities) return 0;
    int count = 0;
    for (;;) {
        int cheapest = -1;
        int price = INT_MAX;
        // Rows and abilities are matched by name, because Buy takes a row's index while level and
        // price sit in the ability. The strict comparison keeps the earliest row on a tie: prices
        // 100, 80, 80 pick row 1.
        for (size_t i = 0; i < page.rows.size(); ++i)
            for (const game::Ability& a : *page.abilities)
                if (a.abilityName == page.rows[i].abilityName && a.level < game::Ability::kMaxLevel &&
                    a.priceUpdateValue < price) {
                    price = a.priceUpdateValue;
                    cheapest = static_cast<int>(i);
                }
        // No candidate means every listed ability is at its cap. When the cheapest is out of reach
        // the others are as well, so the spending ends here.
        if (cheapest < 0 || gm->playerData.Coin < price) return count;
        const int before = gm->playerData.Coin;
        page.Buy(cheapest);
        // A purchase the page refused would loop for ever.
        if (gm->playerData.Coin == before) return count;
        ++count;
        if (bought)
            bought->push_back(RunReport::AbilityText(page.rows[static_cast<size_t>(cheapest)].abilityName));
    }
}

bool CampaignPilot::Tick(RunReport& report) {
    const double now = engine_.time.unscaledTime;
    switch (step_) {
        case Step::Playing: {
            // Null means there is no finished run to take yet; the step stays as it is and asks
            // again next frame.
            RunReport::Run* run = report.EndRun();
            if (!run) return false;
            ++runsDone_;
            engine::Log::Info("Campaign: run " + std::to_string(runsDone_) + " of " + std::to_string(runs_) +
                              (run->victory ? " won" : " lost") + " on map " + std::to_string(run->map));
            // The last run skips the wait and the shopping, so its result screen is still up when
            // the campaign ends.
            if (runsDone_ >= runs_) {
                step_ = Step::Done;
                return true;
            }
            nextMap_ = run->map;
            // Map numbers start at 1 but the list at 0, so maps[run->map] is the entry of the
            // following map: after a win on map 1, maps[1] tells whether map 2 is open. Map 3 is
            // the last and is played again.
            game::GameManager* gm = game::GameManager::Instance();
            if (run->victory && run->map < 3 && gm &&
                static_cast<size_t>(run->map) < gm->playerData.maps.size() &&
                gm->playerData.maps[static_cast<size_t>(run->map)].IsOpen)
                nextMap_ = run->map + 1;
            step_ = Step::Result;
            resultAt_ = now;
            return false;
        }
        case Step::Result: {
            if (now - resultAt_ < kResultSeconds) return false;
            game::UIGamePlay* hud = game::UIGamePlay::Instance();
            if (hud && hud->UIEndGameScript) hud->UIEndGameScript->HomeBtn();
            step_ = Step::GoingHome;
            return false;
        }
        case Step::GoingHome:
            return Between(report);
        case Step::Done:
            return true;
    }
    return false;
}

bool CampaignPilot::Between(RunReport& report) {
    // Home once the run's scene has gone and the home page is back.
    game::UIMenu* menu = game::UIMenu::Instance();
    // Until all of this holds nothing has been touched, so the same call can simply be repeated
    // next frame.
    if (game::GameManager::gameState != game::GameState::Menu ||
        engine_.scenes.GetSceneByBuildIndex(game::content::kPlayScene) || !menu || !menu->UIHome ||
        !menu->UIHome->activeInHierarchy())
        return false;
    RunReport::Run* run = report.runs.empty() ? nullptr : &report.runs.back();
    engine::GameObject* home = menu->UIHome;
    // The achievement page first: what it pays is spent with the rest.
    if (Press(home, "AchievementsBtn"))
        if (auto* page = engine_.FindObjectOfType<game::UIAchievement>()) {
            const int claimed = ClaimAll(*page);
            if (run) run->claimed += claimed;
            Press(page->gameObject, "BackBtn");
        }
    if (Press(home, "AbilitiesBtn"))
        if (auto* page = engine_.FindObjectOfType<game::UIAblities>()) {
            SpendOnCheapest(*page, run ? &run->bought : nullptr);
            Press(page->gameObject, "BackBtn");
        }
    report.Observe(engine_);
    report.BeginRun();
    // The map has to be set before Play is pressed, and the report's new run is already begun by
    // then.
    if (game::GameManager* gm = game::GameManager::Instance()) gm->SetMap(nextMap_);
    engine::Log::Info("Campaign: next run on map " + std::to_string(nextMap_));
    menu->PlayBtn();
    step_ = Step::Playing;
    return false;
}

}  // namespace app
