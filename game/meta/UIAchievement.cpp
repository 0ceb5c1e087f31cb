/*
 * Shows the profile's current achievement records as rows and pays out their rewards. Refresh
 * creates the rows that are lacking and binds each record to the row at the position given by its
 * id, so ids have to run from 0 in list order. Claim pays the gold, then puts either the next tier
 * or the finished record back at the same place in the profile's list, redraws the row and saves.
 * ShowRow and SetButtons only draw, and they need a row whose record is not null.
 */
#include "game/meta/UIAchievement.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIAnimCoin.h"
#include "game/ui/UIMenu.h"

namespace game {

namespace {

engine::Transform* Child(engine::GameObject* ob, const char* name) {
    return ob ? ob->transform.Find(name) : nullptr;
}

// Prefers a child called "Text" and falls back to the object itself when there is none.
void SetLabel(engine::Transform* t, const std::string& s) {
    if (!t) return;
    engine::Transform* label = t->Find("Text");
    if (auto* text = (label ? label : t)->gameObject->GetComponent<engine::Text>()) text->text = s;
}

void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject->SetActive(on);
}

// Works on its own copy of f. The first of each placeholder is replaced and an absent one is
// skipped, so "Kill {0}/{1} enemies" with 3 and 50 gives "Kill 3/50 enemies", and a text without
// {1} ignores b.
std::string Format(std::string f, int a, int b) {
    if (auto p = f.find("{0}"); p != std::string::npos) f.replace(p, 3, std::to_string(a));
    if (auto p = f.find("{1}"); p != std::string::npos) f.replace(p, 3, std::to_string(b));
    return f;
}

}  // namespace

// Kind 2 names the map to complete, so its text uses the target and not the value. An id outside 0
// to 5 gives an empty text.
std::string UIAchievement::GetDescible(int id, int value, int target) {
    switch (id) {
        case 0:
            return Format("Upgrade max skill {0}/{1} times", value, target);
        case 1:
            return Format("Kill {0}/{1} enemies", value, target);
        case 2:
            return Format("Complete map {0}", target, 0);
        case 3:
            return Format("Power-up {0}/{1} abilities", value, target);
        case 4:
            return Format("Revive {0}/{1} times", value, target);
        case 5:
            return Format("Reach level 50 {0}/{1} times", value, target);
        default:
            return "";
    }
}

std::string UIAchievement::IconOf(int id) {
    return "achievement/" + std::to_string(id);
}

// An id that the table does not hold counts as 0 tiers. Callers compare a record's level with the
// result to learn whether a tier is left.
int UIAchievement::TierCount(int id) const {
    GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    const auto& table = gm->playerData.DictAchievement();
    auto it = table.find(id);
    return it == table.end() ? 0 : static_cast<int>(it->second.size());
}

void UIAchievement::OnEnable() {
    Refresh();
}

// Can run on each show without doubling rows: one is instantiated only while the list does not yet
// reach position i. With six records and six rows, a second call just rebinds and redraws.
void UIAchievement::Refresh() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !ItemTemplate || !Content) return;
    const auto& current = gm->playerData.CurrentAchievements;
    for (size_t i = 0; i < current.size(); ++i) {
        const std::shared_ptr<Achievement>& record = current[i];
        if (!record) continue;
        if (AchievementList.size() < current.size() && AchievementList.size() <= i) {
            engine::GameObject* ob = engine().Instantiate(*ItemTemplate, Content);
            if (!ob) continue;
            AchievementList.push_back({ob, record});
            // The listener keeps an index, since AchievementList may reallocate while more rows
            // are added.
            const int index = static_cast<int>(AchievementList.size()) - 1;
            if (engine::Transform* claim = Child(ob, "GetRewardBtn"))
                if (auto* button = claim->gameObject->GetComponent<engine::Button>())
                    button->onClick.AddListener([this, index] { Claim(index); });
        }
        // The row is chosen by id, not by i. A negative id becomes a huge size_t in the cast, so
        // the check below drops it along with ids that have no row.
        const size_t at = static_cast<size_t>(record->id);
        if (at >= AchievementList.size()) continue;
        Row& row = AchievementList[at];
        row.record = record;
        row.ob->SetActive(true);
        ShowRow(row);
    }
    ItemTemplate->SetActive(false);
}

// Exactly one of the two buttons is switched on: 49 of 50 shows the block button, 50 of 50 the
// claim button. It does not look at isRewarded; ShowRow deals with that afterwards.
void UIAchievement::SetButtons(Row& row) {
    const bool reached = row.record->value >= row.record->target;
    Show(Child(row.ob, "GetRewardBtn"), reached);
    Show(Child(row.ob, "BlockBtn"), !reached);
}

void UIAchievement::ShowRow(Row& row) {
    const Achievement& a = *row.record;
    SetButtons(row);
    engine::Transform* block = Child(row.ob, "BlockBtn");
    // Has to follow SetButtons: a last tier that was paid still meets its target, so the claim
    // button has just been shown and must be hidden again.
    if (a.level >= TierCount(a.id) && a.isRewarded) {
        SetLabel(block, "Complete");
        Show(Child(row.ob, "GetRewardBtn"), false);
        Show(block, false);
    } else {
        SetLabel(block, std::to_string(a.goldReward));
    }
    if (engine::Transform* icon = Child(row.ob, "Icon"))
        if (engine::Transform* inner = icon->Find("Icon"))
            if (auto* img = inner->gameObject->GetComponent<engine::Image>()) img->sprite = IconOf(a.id);
    SetLabel(Child(row.ob, "GetRewardBtn"), std::to_string(a.goldReward));
    if (engine::Transform* text = Child(row.ob, "Text"))
        if (engine::Transform* d = text->Find("DescribleTxt"))
            if (auto* t = d->gameObject->GetComponent<engine::Text>())
                t->text = GetDescible(a.id, a.value, a.target);
}

void UIAchievement::Claim(int index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index >= static_cast<int>(AchievementList.size())) return;
    Row& row = AchievementList[static_cast<size_t>(index)];
    // This copy keeps the record alive while RemoveAchievement takes it out of the profile and
    // row.record moves to the next tier.
    std::shared_ptr<Achievement> record = row.record;
    // Only a reached tier that is not yet paid can be claimed.
    if (!record || record->value < record->target || record->isRewarded) return;
    engine::Transform* claim = Child(row.ob, "GetRewardBtn");
    if (claim && animCoin) animCoin->CoinFx(claim);
    if (engine::Transform* fx = Child(row.ob, "UIArchis")) {
        fx->gameObject->SetActive(false);
        fx->gameObject->SetActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::BuyItem);
    gm->UpdateCoin(record->goldReward);
    PlayerData& profile = gm->playerData;
    profile.RemoveAchievement(record);
    auto& current = profile.CurrentAchievements;
    // Worked out after the removal, so the record's old slot is found again when the list is in id
    // order: with five left, id 2 goes between 1 and 3, and id 5 at the end. Refresh relies on
    // that order. The clamps keep the insert position inside the list.
    const size_t at = std::min(static_cast<size_t>(std::max(record->id, 0)), current.size());
    const int tiers = TierCount(record->id);
    // The level doubles as the zero-based index of the next tier: at level 1 of 3, entry 1, the
    // second, comes next. At level 3 no entry is left and the else branch runs.
    if (record->level < tiers) {
        std::shared_ptr<Achievement> next =
            profile.DictAchievement().at(record->id)[static_cast<size_t>(record->level)];
        // Progress carries over to the next tier, so 50 enemies killed still count towards a
        // higher target. Kind 2 is the exception: its next record keeps the value it came with.
        if (record->id != 2) next->value = record->value;
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(at), next);
        row.record = next;
        ShowRow(row);
    } else {
        // The finished record goes back into the list so the kind keeps its row. The flag makes
        // ShowRow draw it as complete and the check above refuse a second payment.
        record->isRewarded = true;
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(at), record);
        ShowRow(row);
    }
    // Both calls come last, after the gold and the record list have changed, so they work on the
    // new state.
    gm->CheckAchievementNotification();
    gm->SaveData();
}

}  // namespace game
