/*
 * Runs a treasure chest from its opening to the payout: it pauses the run, plays the opening,
 * deals the cards under rolling covers and grants the first card or, through a rewarded ad, the
 * whole deal. GetTreasure records each card in cardIsSkill, skillNameNext and passiveNameNext, and
 * Grant later reads the same arrays, so the picture on a card and its payout must be changed
 * together. A card whose name is None pays gold. Levels still to be had come from the
 * dictSkillExits and dictPassiveExits lists in SkillData; dealing only looks into them, while
 * claiming takes records off the front. Waits here use real time because the time scale is zero.
 */
#include "game/rewards/UITreasure.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/player/CharacterBase.h"
#include "game/player/PassiveController.h"
#include "game/rewards/UISkillSelected.h"
#include "game/services/Analytics.h"
#include "game/services/ApplovinBridge.h"
#include "game/shell/AudioManager.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"
#include "game/ui/UIGamePlay.h"

namespace game {

namespace {

// Picks the record that is left after `skip` earlier ones are taken: with two records, skip 1
// gives the second and skip 2 gives null. A missing list also gives null, so callers need a single
// check.
template <class Ref>
Ref RecordAt(const std::vector<Ref>* levels, int skip) {
    if (!levels || skip < 0 || skip >= static_cast<int>(levels->size())) return nullptr;
    return (*levels)[static_cast<size_t>(skip)];
}

// The cover picture that hides a card while it rolls; null when the card, its "fake" child or the
// image is missing.
engine::Image* Fake(engine::Transform* card) {
    engine::Transform* t = card ? card->Find("fake") : nullptr;
    return t ? t->gameObject->GetComponent<engine::Image>() : nullptr;
}

engine::Text* ChildText(engine::Transform* card, const char* name) {
    engine::Transform* t = card ? card->Find(name) : nullptr;
    return t ? t->gameObject->GetComponent<engine::Text>() : nullptr;
}

void PauseRun() {
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->IsPause = true;
    engine::Engine::Current()->time.timeScale = 0;
}

}  // namespace

void UITreasure::OnEnable() {
    // The buttons stay hidden until the covers have finished, or until a deal turns out to have
    // nothing to roll.
    ShowButtons(false);
}

void UITreasure::Start() {
    FindLoadout();
}

// Fills only the fields that are still null, so repeated calls are harmless to references that are
// already set. OpenTreasure calls it as well as Start, since a chest can be opened while the panel
// is still inactive and Start has not run.
void UITreasure::FindLoadout() {
    if (!characterBase)
        if (GameController* gc = GameController::Instance()) characterBase = gc->characterBase;
    if (!characterBase) return;
    if (!SkillController) SkillController = characterBase->GetComponent<game::SkillController>();
    if (!passiveController) passiveController = characterBase->GetComponent<PassiveController>();
}

SkillData* UITreasure::Data() const {
    return SkillData::Instance();
}

engine::Transform* UITreasure::Item(int index) const {
    switch (index) {
        case 0:
            return Item1;
        case 1:
            return Item2;
        case 2:
            return Item3;
        default:
            return nullptr;
    }
}

bool UITreasure::IsRolling() const {
    return std::any_of(rolling_.begin(), rolling_.end(), [](bool r) { return r; });
}

// ---- opening ----

void UITreasure::OpenTreasure() {
    FindLoadout();
    // Runs on the HUD's canvas, which stays active while the panel itself is still closed.
    if (UIGamePlay* hud = UIGamePlay::Instance())
        hud->StartCoroutine(IEOpenTreasure());
    else
        StartCoroutine(IEOpenTreasure());
}

engine::Sequence UITreasure::IEOpenTreasure() {
    // The coroutine may run on the HUD and so outlive this panel. The reference is asked again
    // after the waits, before any member is touched.
    engine::Ref<UITreasure> self(this);
    PauseRun();
    if (UITreasureAnim) UITreasureAnim->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kOpenSoundDelay);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Openchest);
    co_await engine::WaitForSecondsRealtime(kOpenTime);
    UITreasure* t = self.Get();
    if (!t) co_return;
    // Pauses again, in case something set the run going during the opening.
    PauseRun();
    if (t->UITreasureAnim) t->UITreasureAnim->SetActive(false);
    // The panel is activated before the deal: OnEnable hides the claim buttons, which GetTreasure
    // may then show, and the covers' coroutines start on this component.
    if (UIGamePlay* hud = UIGamePlay::Instance(); hud && hud->UITreasure)
        hud->UITreasure->SetActive(true);
    else
        t->gameObject->SetActive(true);
    t->GetTreasure();
}

// ---- the draws ----

SkillName UITreasure::GetRandomSkill() {
    // The pool is rebuilt for each draw from the owned skills below kMaxLevel. Nothing leaves it
    // when a card is dealt, so one chest can draw the same skill more than once; CreateSkillItem
    // sorts out which level each card stands for.
    skillNameAvailables.clear();
    if (SkillData* data = Data())
        for (const auto& [name, record] : data->dictSkillAvailable)
            if (record && record->level <= kMaxLevel - 1) skillNameAvailables.push_back(name);
    if (skillNameAvailables.empty()) return SkillName::None;
    // The upper bound is exclusive, so the result is a valid index; the empty pool has to be ruled
    // out first.
    const int i = engine().random.Range(0, static_cast<int>(skillNameAvailables.size()));
    return skillNameAvailables[static_cast<size_t>(i)];
}

PassiveName UITreasure::GetRandomPassive() {
    passiveNameAvailables.clear();
    if (SkillData* data = Data())
        for (const auto& [name, record] : data->dictPassiveAvailable)
            if (record && record->level <= kMaxLevel - 1) passiveNameAvailables.push_back(name);
    if (passiveNameAvailables.empty()) return PassiveName::None;
    const int i = engine().random.Range(0, static_cast<int>(passiveNameAvailables.size()));
    return passiveNameAvailables[static_cast<size_t>(i)];
}

void UITreasure::GetTreasure() {
    SkillData* data = Data();
    // Without an owned passive each card is dealt as a skill card, and gold is what remains when
    // no skill can be drawn.
    const bool ownsPassive = data && !data->dictPassiveAvailable.empty();
    for (int i = 0; i < kCards; ++i) {
        skillNameNext[static_cast<size_t>(i)] = SkillName::None;
        passiveNameNext[static_cast<size_t>(i)] = PassiveName::None;
    }
    for (int i = 0; i < kCards; ++i) {
        const size_t k = static_cast<size_t>(i);
        bool skillCard = true;
        // The values 0 to 50 choose a skill, 51 out of 100, and 51 to 99 a passive.
        if (ownsPassive) skillCard = engine().random.Range(0, 100) <= 50;
        if (skillCard) {
            const SkillName s = GetRandomSkill();
            // With no skill left to raise, the card goes over to the passive draw below. If no
            // passive is owned either, None is kept and the card becomes gold.
            if (s == SkillName::None && ownsPassive) {
                skillCard = false;
            } else {
                // The arrays are written before the card is filled, because CreateSkillItem may
                // overwrite them when it turns the card into a passive one.
                cardIsSkill[k] = true;
                skillNameNext[k] = s;
                CreateSkillItem(i, s);
                continue;
            }
        }
        cardIsSkill[k] = false;
        passiveNameNext[k] = GetRandomPassive();
        CreatePassiveItem(i, passiveNameNext[k]);
    }
    // A deal of gold cards alone has nothing to spin: the buttons come at once.
    if (!IsRolling()) ShowButtons(true);
}

// ---- filling the cards ----

void UITreasure::SetCardParts(engine::Transform* card, const std::string& name, const std::string& level,
                              const std::string& sprite) {
    // Parts a card does not have are skipped one by one, so a card without a level text still gets
    // its name and picture.
    if (!card) return;
    if (engine::Text* t = ChildText(card, "NameTxt")) t->text = name;
    if (engine::Text* t = ChildText(card, "LevelTxt")) t->text = level;
    if (auto* img = card->gameObject->GetComponent<engine::Image>()) img->sprite = sprite;
}

void UITreasure::SetGoldCard(engine::Transform* card) {
    const UISkillSelected* pictures = UISkillSelected::Instance();
    SetCardParts(card, "Gold", "", pictures ? pictures->GOLD : std::string());
}

void UITreasure::CreateSkillItem(int index, SkillName name) {
    engine::Transform* card = Item(index);
    if (name == SkillName::None) {
        SetGoldCard(card);
        return;
    }
    // Earlier skill cards of this chest with the same skill have taken the records before this one.
    int earlier = 0;
    // If cards 0 and 1 both drew Blade and its list holds levels 3 and 4, card 0 counts 0 and
    // shows Lv:3, and card 1 counts 1 and shows Lv:4. Grant reaches the same levels by taking the
    // front record each time.
    for (int i = 0; i < index; ++i)
        if (cardIsSkill[static_cast<size_t>(i)] && skillNameNext[static_cast<size_t>(i)] == name) ++earlier;
    SkillData* data = Data();
    const std::vector<SkillRef>* levels = nullptr;
    if (data)
        if (auto it = data->dictSkillExits.find(name); it != data->dictSkillExits.end()) levels = &it->second;
    SkillRef record = RecordAt(levels, earlier);
    // The list has run out for this skill, so the card is dealt again as a passive. Its entries
    // change first, because CreatePassiveItem counts by them and Grant pays by them.
    if (!record) {
        const size_t k = static_cast<size_t>(index);
        cardIsSkill[k] = false;
        skillNameNext[k] = SkillName::None;
        passiveNameNext[k] = GetRandomPassive();
        CreatePassiveItem(index, passiveNameNext[k]);
        return;
    }
    const UISkillSelected* pictures = UISkillSelected::Instance();
    SetCardParts(card, std::string(SkillNameText(name)), "Lv:" + std::to_string(record->level),
                 pictures ? pictures->GetSpriteSkill(name) : std::string());
    StartRolls();
}

void UITreasure::CreatePassiveItem(int index, PassiveName name) {
    engine::Transform* card = Item(index);
    if (name == PassiveName::None) {
        SetGoldCard(card);
        return;
    }
    int earlier = 0;
    // Only cards marked as passive count, which includes skill cards that were turned into
    // passives earlier in the deal.
    for (int i = 0; i < index; ++i)
        if (!cardIsSkill[static_cast<size_t>(i)] && passiveNameNext[static_cast<size_t>(i)] == name)
            ++earlier;
    SkillData* data = Data();
    const std::vector<PassiveRef>* levels = nullptr;
    if (data)
        if (auto it = data->dictPassiveExits.find(name); it != data->dictPassiveExits.end())
            levels = &it->second;
    PassiveRef record = RecordAt(levels, earlier);
    // A passive without a record left ends as gold and does not go back to a skill draw, so the
    // fallback cannot run in circles. Clearing the name is what makes Grant pay the coins.
    if (!record) {
        passiveNameNext[static_cast<size_t>(index)] = PassiveName::None;
        SetGoldCard(card);
        return;
    }
    StartRolls();
    SetCard(name, card, *record);
}

void UITreasure::SetCard(PassiveName name, engine::Transform* card, const Passive& passive) {
    const UISkillSelected* pictures = UISkillSelected::Instance();
    SetCardParts(card, std::string(PassiveNameText(name)), "Lv:" + std::to_string(passive.level),
                 pictures ? pictures->GetSpritePassive(name) : std::string());
}

// ---- the covers' roll ----

void UITreasure::StartRolls() {
    // Each card that is not gold restarts the covers of the whole deal. They therefore run in step
    // from the last such card, and gold cards are covered too. The old coroutine is stopped first,
    // or it would lift its cover before the new roll is over.
    for (int i = 0; i < kCards; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (rolls_[k]) StopCoroutine(rolls_[k]);
        rolling_[k] = true;
        rolls_[k] = StartCoroutine(IERoll(i));
    }
}

engine::Sequence UITreasure::IERoll(int index) {
    engine::Image* fake = Fake(Item(index));
    const UISkillSelected* pictures = UISkillSelected::Instance();
    if (fake) fake->gameObject->SetActive(true);
    for (int step = 0; step < kRollSteps; ++step) {
        // The covers share this seed, so each step of any of them moves the sequence on for the
        // others. The pictures use up no draws of engine().random, and the shift takes the higher
        // bits because the low bits of such a generator repeat quickly.
        rollSeed_ = rollSeed_ * 1664525u + 1013904223u;
        const auto picture = static_cast<SkillName>((rollSeed_ >> 16) % kRollPictures);
        if (fake && pictures) fake->sprite = pictures->GetSpriteSkill(picture);
        co_await engine::WaitForSecondsRealtime(kRollStep);
    }
    // Lifting the cover shows the card that was filled in beforehand; the roll has no influence on
    // what was drawn.
    if (fake) fake->gameObject->SetActive(false);
    rolling_[static_cast<size_t>(index)] = false;
    ShowButtons(true);
}

void UITreasure::ShowButtons(bool on) {
    if (ClaimOb) ClaimOb->SetActive(on);
    if (ClaimAllOb) ClaimAllOb->SetActive(on);
}

// ---- claiming ----

void UITreasure::ClaimBtn() {
    // The free claim pays the first card only. That card has no earlier ones to count, so the
    // level it shows is the front record that gets granted.
    Grant(0);
    ClosePanel();
}

void UITreasure::ClaimAllBtn() {
    Analytics::LogEvent("ClaimAll_Treasure");
    ApplovinBridge* ads = ApplovinBridge::instance;
    // Without the ad bridge the tap does nothing more, and the panel stays open for the single
    // claim.
    if (!ads) return;
    // The ad answers later, when the panel may be gone, so the callback holds a reference it can
    // check. The second callback is empty and leaves the panel as it is.
    engine::Ref<UITreasure> self(this);
    ads->ShowRewarAdsApplovin(
        [self] {
            if (UITreasure* t = self.Get()) t->ClaimAll();
        },
        [] {});
}

void UITreasure::ClaimAll() {
    // The order matters: repeated skills or passives were given rising places in their list from
    // card 0 on, and each grant moves the front of that list along.
    for (int i = 0; i < kCards; ++i) Grant(i);
    ClosePanel();
}

void UITreasure::Grant(int index) {
    const size_t k = static_cast<size_t>(index);
    if (cardIsSkill[k]) {
        // A skill card without a name is a gold card; this happens when no skill could be drawn
        // and no passive is owned.
        if (skillNameNext[k] == SkillName::None) {
            if (GameController* gc = GameController::Instance(); gc && gc->inGameData)
                gc->inGameData->UpdateGoldEarn(coinReward);
            return;
        }
        ClaimSkillCard(skillNameNext[k]);
        return;
    }
    if (passiveNameNext[k] == PassiveName::None) {
        if (GameController* gc = GameController::Instance(); gc && gc->inGameData)
            gc->inGameData->UpdateGoldEarn(coinReward);
        return;
    }
    ClaimPassiveCard(passiveNameNext[k]);
}

void UITreasure::ClaimSkillCard(SkillName name) {
    SkillData* data = Data();
    if (!data) return;
    auto it = data->dictSkillExits.find(name);
    if (it == data->dictSkillExits.end() || it->second.empty()) return;
    // Keeps its own reference to the record, which is still needed after the calls below have
    // changed the lists.
    SkillRef record = it->second.front();
    if (SkillController) SkillController->OpenSkill(name, record);
    data->AddSkillAvailable(name, record);
    if (record->level == kMaxLevel) data->RemoveSkill(name);
    // The list is looked up anew, since RemoveSkill may have dropped the entry and left the first
    // iterator invalid. Erasing the record brings the next level to the front for another card
    // with the same skill.
    if (auto again = data->dictSkillExits.find(name); again != data->dictSkillExits.end())
        std::erase(again->second, record);
}

void UITreasure::ClaimPassiveCard(PassiveName name) {
    SkillData* data = Data();
    if (!data) return;
    auto it = data->dictPassiveExits.find(name);
    if (it == data->dictPassiveExits.end() || it->second.empty()) return;
    // Follows the same steps as ClaimSkillCard: hold the record, apply it, store it as owned,
    // retire the passive at kMaxLevel, then look the list up again and erase.
    PassiveRef record = it->second.front();
    if (passiveController) passiveController->UpdatePassive(name, *record);
    data->AddPassiveAvailable(name, record);
    if (record->level == kMaxLevel) data->RemovePassive(name);
    if (auto again = data->dictPassiveExits.find(name); again != data->dictPassiveExits.end())
        std::erase(again->second, record);
}

void UITreasure::ClosePanel() {
    for (engine::SequenceHandle& h : rolls_)
        if (h) StopCoroutine(h);
    // The stopped coroutines can no longer clear their own flags. A flag left true would make
    // IsRolling hold back the buttons of a later deal made only of gold.
    rolling_ = {false, false, false};
    // Makes the same choice as the opening did, so the object switched off is the one that was
    // switched on.
    if (UIGamePlay* hud = UIGamePlay::Instance(); hud && hud->UITreasure)
        hud->UITreasure->SetActive(false);
    else
        gameObject->SetActive(false);
}

}  // namespace game
