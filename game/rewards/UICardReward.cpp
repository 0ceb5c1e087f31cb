/*
 * Deals the level-up cards, grants the one that is tapped and slides the panel away. SpawnCard
 * pauses the game and asks for a skill or a passive per position; when nothing is left to offer,
 * the request falls from skill to passive to health or gold. SkillData holds the levels still on
 * offer and what is owned: dealing reads the front level of a list, and granting removes it.
 * dictSkillCurrent and dictPassiveCurrent keep copies of the records whose values the descriptions
 * print. CanClick is off from a tap until the panel has closed, which holds back a second grant.
 */
#include "game/rewards/UICardReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/PassiveController.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/CardText.h"
#include "game/rewards/UISkillSelected.h"
#include "game/services/Analytics.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"
#include "game/ui/UIAnimMotion.h"
#include "game/ui/UIGamePlay.h"

namespace game {

namespace {

// Whether a table still holds a level of `name` to offer.
template <class Map, class Name>
bool HasLevels(const Map& exits, Name name) {
    // Uses find because operator[] would add an empty entry for a name that isn't there. A name
    // whose levels have all been taken counts as having nothing to offer.
    auto levels = exits.find(name);
    return levels != exits.end() && !levels->second.empty();
}

}  // namespace

void UICardReward::Init(CharacterBase* character) {
    characterBase = character;
    if (!character) return;
    // Inside this class the plain name SkillController is the member, so the type needs its
    // namespace in front.
    SkillController = character->GetComponent<game::SkillController>();
    passiveController = character->GetComponent<PassiveController>();
}

SkillData* UICardReward::Data() const {
    return SkillData::Instance();
}

CardItem* UICardReward::Card(int position) const {
    // A position without a child gives null, and the callers then skip that card.
    if (!Content || position < 0 || position >= Content->childCount()) return nullptr;
    return Content->GetChild(position)->gameObject->GetComponent<CardItem>();
}

void UICardReward::OnEnable() {
    // With no free roll left the buttons keep their state, which FreeRerollBtn sets when it spends
    // the last one.
    if (freeTime <= 0) return;
    if (FreeRollBtn) FreeRollBtn->gameObject->SetActive(true);
    if (RerollBtn) RerollBtn->gameObject->SetActive(false);
}

void UICardReward::OnDisable() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // The slide is stopped first, since a running tween would move the panel again after the
        // reset. Zero undoes the kSlideY that IEClose moved it to, so the panel is in place when
        // next opened.
        engine::Tweens::Kill(rect);
        rect->anchoredPosition.y = 0;
    }
}

// ---- dealing ----

void UICardReward::SpawnCard() {
    // The character's loadout and passives may be put on after the run bound the panel.
    if (!characterBase)
        if (GameController* gc = GameController::Instance()) characterBase = gc->characterBase;
    if (characterBase && (!SkillController || !passiveController)) Init(characterBase);
    // Without a HUD the clock is stopped directly, so a deal pauses the game either way.
    if (UIGamePlay* hud = UIGamePlay::Instance())
        hud->PauseGame();
    else
        engine().time.timeScale = 0;
    // Lifts the dimming that AnimationClick put on the cards not chosen last time.
    for (int i = 0; i < kCards; ++i)
        if (CardItem* card = Card(i); card && card->DisableImg) card->DisableImg->SetActive(false);
    // GetSkillName and GetPassiveName compare new draws with these, so the picks of the last deal
    // must be cleared before the first draw.
    currentSkill1 = currentSkill2 = SkillName::None;
    currentPassive1 = currentPassive2 = PassiveName::None;

    // Without a character the deal is that of level 1, which asks for three skills.
    const int level = characterBase ? characterBase->Level : 1;
    // Position 0 goes first because its pick is what the later positions must differ from.
    CreateItemSkill(GetSkillName(0), 0);
    if (level <= 5) {
        CreateItemSkill(GetSkillName(1), 1);
        CreateItemSkill(GetSkillName(2), 2);
        return;
    }
    engine::Random& random = engine().random;
    // Card 1 leans to passives (three times in four) and is always one from level 30.
    if (level <= 29 && random.Range(0, 100) > 75)
        CreateItemSkill(GetSkillName(1), 1);
    else
        CreateItemPassive(GetPassiveName(1), 1);
    // The upper end of Range is left out, so 0 to 50 gives a passive 51 times in 100.
    if (random.Range(0, 100) <= 50)
        CreateItemPassive(GetPassiveName(2), 2);
    else
        CreateItemSkill(GetSkillName(2), 2);
}

SkillName UICardReward::GetRandomSkill() {
    SkillData* data = Data();
    if (!data) return SkillName::None;
    std::vector<SkillName> pool;
    // dictSkillAvailable holds the owned skills, so its size is the number of slots in use. While
    // a slot is free, new and owned skills are drawn alike from listSkillExits.
    if (static_cast<int>(data->dictSkillAvailable.size()) < kMaxOwned) {
        pool = data->listSkillExits;
    } else {
        // A full loadout only grows what it holds, and a skill at the top level is done.
        for (const auto& [s, record] : data->dictSkillAvailable)
            if (record && record->level < kMaxLevel) pool.push_back(s);
    }
    // An empty pool has no valid index to draw. None makes the caller look for a passive instead.
    if (pool.empty()) return SkillName::None;
    return pool[static_cast<size_t>(engine().random.Range(0, static_cast<int>(pool.size())))];
}

PassiveName UICardReward::GetRandomPassive() {
    SkillData* data = Data();
    if (!data) return PassiveName::None;
    std::vector<PassiveName> pool;
    if (static_cast<int>(data->dictPassiveAvailable.size()) < kMaxOwned) {
        pool = data->listPassiveExits;
    } else {
        // As with skills, a full set can only grow, and a passive at the top level is left out.
        for (const auto& [p, record] : data->dictPassiveAvailable)
            if (record && record->level < kMaxLevel) pool.push_back(p);
    }
    if (pool.empty()) return PassiveName::None;
    return pool[static_cast<size_t>(engine().random.Range(0, static_cast<int>(pool.size())))];
}

SkillName UICardReward::GetSkillName(int position) {
    // The first card has nothing to differ from, so its draw stands, even when it is None.
    if (position == 0) return currentSkill1 = GetRandomSkill();
    // The tries are limited because the pool can be smaller than the deal. With one skill left,
    // card 0 takes it, card 1 draws the same one each time and ends with None.
    for (int tries = 0; tries < kDistinctTries; ++tries) {
        SkillName s = GetRandomSkill();
        // If card 1 became a passive, currentSkill2 is still None, so for card 2 just the pick of
        // card 0 is barred.
        if (s == currentSkill1 || (position == 2 && s == currentSkill2)) continue;
        if (position == 1) currentSkill2 = s;
        return s;
    }
    return SkillName::None;
}

PassiveName UICardReward::GetPassiveName(int position) {
    // Reached when card 0 found no skill and fell back to a passive. Otherwise currentPassive1
    // stays None and bars no real passive.
    if (position == 0) return currentPassive1 = GetRandomPassive();
    for (int tries = 0; tries < kDistinctTries; ++tries) {
        PassiveName p = GetRandomPassive();
        if (p == currentPassive1 || (position == 2 && p == currentPassive2)) continue;
        if (position == 1) currentPassive2 = p;
        return p;
    }
    return PassiveName::None;
}

void UICardReward::ShowCard(CardItem* card) {
    if (card) card->gameObject->SetActive(true);
}

void UICardReward::CreateItemSkill(SkillName name, int position) {
    SkillData* data = Data();
    if (!data || !HasLevels(data->dictSkillExits, name)) {
        // The same position is passed on, so the card is still filled and the passive is checked
        // against those already dealt.
        CreateItemPassive(GetPassiveName(position), position);
        return;
    }
    CardItem* card = Card(position);
    if (!card) return;
    SetSkillCard(name, card);
    ShowCard(card);
}

void UICardReward::CreateItemPassive(PassiveName name, int position) {
    SkillData* data = Data();
    if (!data || !HasLevels(data->dictPassiveExits, name)) {
        CreateItemOther(position);
        return;
    }
    CardItem* card = Card(position);
    if (!card) return;
    SetPassieCard(name, card);
    ShowCard(card);
}

void UICardReward::CreateItemOther(int position) {
    CardItem* card = Card(position);
    if (!card) return;
    UISkillSelected* pictures = UISkillSelected::Instance();
    // 0 to 49 heals and 50 to 99 pays gold, which makes the odds even.
    const bool heal = engine().random.Range(0, 100) < 50;
    card->kind = heal ? CardItem::Kind::Heal : CardItem::Kind::Gold;
    card->skill = SkillName::None;
    card->passive = PassiveName::None;
    // Cards are reused between deals, so the records of the former offer are dropped along with
    // its names.
    card->skillRecord.reset();
    card->passiveRecord.reset();
    if (card->background) card->background->sprite = SkillBg;
    if (card->New) card->New->SetActive(false);
    if (card->Level) card->Level->SetActive(false);
    if (card->LevelYellowTxt) card->LevelYellowTxt->gameObject->SetActive(false);
    if (card->NameTxt) card->NameTxt->text = heal ? "Health HP" : "Gold";
    if (card->DescribleTxt)
        card->DescribleTxt->text = heal ? "Health 30% Max HP" : "Gold + " + std::to_string(coin);
    if (card->AvatarImg) {
        std::string picture = pictures ? (heal ? pictures->TangHP : pictures->GOLD) : std::string();
        card->AvatarImg->sprite = picture.empty() ? (heal ? "ui/heart" : "ui/coin") : picture;
    }
    ShowCard(card);
}

void UICardReward::SetSkillCard(SkillName name, CardItem* card) {
    SkillData* data = Data();
    // Repeats the caller's check because front() on an empty list is undefined, and because
    // operator[] below would otherwise insert a missing name.
    if (!data || !card || !HasLevels(data->dictSkillExits, name)) return;
    // The front record is the next level to take; GrantSkill erases it once chosen, and the one
    // behind it moves up.
    const SkillRef offered = data->dictSkillExits[name].front();
    card->kind = CardItem::Kind::Skill;
    card->skill = name;
    card->passive = PassiveName::None;
    card->skillRecord = offered;
    card->passiveRecord.reset();
    if (card->background) card->background->sprite = SkillBg;
    const bool isNew = offered->level == 1;
    // A first level describes itself, so it is stored as current already when offered, before any
    // tap. The copy keeps the texts apart from the table's own record.
    if (isNew) dictSkillCurrent[name] = std::make_shared<Skill>(*offered);
    if (card->New) card->New->SetActive(isNew);
    if (card->NewRedImg) card->NewRedImg->SetActive(true);
    if (card->NewBlueImg) card->NewBlueImg->SetActive(false);
    if (card->Level) card->Level->SetActive(!isNew);
    if (!isNew) {
        if (card->LevelYellowTxt) {
            card->LevelYellowTxt->gameObject->SetActive(true);
            card->LevelYellowTxt->text =
                offered->level == kMaxLevel ? "Max" : "Level: " + std::to_string(offered->level);
        }
        if (card->LevelBlueTxt) card->LevelBlueTxt->gameObject->SetActive(false);
    }
    // A skill first owned through a chest has no card-chosen level yet: its first one stands in.
    auto current = dictSkillCurrent.find(name);
    auto first = data->dictSkillInit.find(name);
    // The held level comes first, then the initial record, then the offer itself. After level 2
    // was picked on a card, an offer of level 3 therefore prints the level 2 numbers.
    const Skill& shown = current != dictSkillCurrent.end()    ? *current->second
                         : first != data->dictSkillInit.end() ? *first->second
                                                              : *offered;
    if (card->DescribleTxt) card->DescribleTxt->text = DescribleSkill(name, shown, offered->level);
    if (card->NameTxt) card->NameTxt->text = GetSkillNameUI(name);
    if (card->AvatarImg) {
        UISkillSelected* pictures = UISkillSelected::Instance();
        card->AvatarImg->sprite = pictures ? pictures->GetSpriteSkill(name) : SkillIconName(name);
    }
}

void UICardReward::SetPassieCard(PassiveName name, CardItem* card) {
    SkillData* data = Data();
    if (!data || !card || !HasLevels(data->dictPassiveExits, name)) return;
    const PassiveRef offered = data->dictPassiveExits[name].front();
    card->kind = CardItem::Kind::Passive;
    card->skill = SkillName::None;
    card->passive = name;
    card->skillRecord.reset();
    card->passiveRecord = offered;
    if (card->background) card->background->sprite = PassiveBg;
    const bool isNew = offered->level == 1;
    // Stored on offer, as for skills, so that a level 1 card prints its own boost.
    if (isNew) dictPassiveCurrent[name] = std::make_shared<Passive>(*offered);
    if (card->New) card->New->SetActive(isNew);
    if (card->NewBlueImg) card->NewBlueImg->SetActive(true);
    if (card->NewRedImg) card->NewRedImg->SetActive(false);
    if (card->Level) card->Level->SetActive(!isNew);
    if (!isNew) {
        if (card->LevelBlueTxt) {
            card->LevelBlueTxt->gameObject->SetActive(true);
            card->LevelBlueTxt->text =
                offered->level == kMaxLevel ? "Max" : "Level: " + std::to_string(offered->level);
        }
        if (card->LevelYellowTxt) card->LevelYellowTxt->gameObject->SetActive(false);
    }
    auto current = dictPassiveCurrent.find(name);
    // boostValue is a fraction and the card shows percent: 0.2 becomes 20. With no current record
    // the offered boost stands in.
    const float percent =
        100.0f * (current != dictPassiveCurrent.end() ? current->second->boostValue : offered->boostValue);
    if (card->DescribleTxt) card->DescribleTxt->text = DescriblePassive(name, percent, offered->level);
    if (card->NameTxt) card->NameTxt->text = offered->name;
    if (card->AvatarImg) {
        UISkillSelected* pictures = UISkillSelected::Instance();
        card->AvatarImg->sprite = pictures ? pictures->GetSpritePassive(name) : PassiveIconName(name);
    }
}

// ---- the health picture and rerolls ----

void UICardReward::UpdateHpImg() {
    if (!characterBase) return;
    const float current = characterBase->currentHealth;
    const float max = characterBase->currentMaxHealth;
    // The test on max avoids a division by zero. The text below cuts off fractions, so 99.9 of 120
    // reads 99/120.
    if (HpImg && max > 0) HpImg->SetFillAmount(current / max);
    if (HPtext)
        HPtext->text =
            std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(max));
}

void UICardReward::FreeRerollBtn() {
    // Also while the panel closes: the deal is redrawn behind it and the reroll is spent, as asked.
    if (freeTime <= 0) return;
    SpawnCard();
    // Going from 1 to 0 swaps the two buttons, and the label then shows 0.
    freeTime -= 1;
    if (freeTime <= 0) {
        if (FreeRollBtn) FreeRollBtn->gameObject->SetActive(false);
        if (RerollBtn) RerollBtn->gameObject->SetActive(true);
    }
    if (FreeRollBtn)
        if (engine::Transform* t = FreeRollBtn->Find("timeRemain"))
            if (auto* text = t->gameObject->GetComponent<engine::Text>())
                text->text = "Time remain: " + std::to_string(freeTime);
    Analytics::LogEvent("FreeReroll_Skill");
}

// ---- choosing ----

void UICardReward::OnCardClick(CardItem* card) {
    if (!CanClick || !card) return;
    AnimationClick(card);
    // Switched off before the grant, so another tap during the closing animation is ignored until
    // IEClose switches it on again.
    CanClick = false;
    Grant(card);
    StartCoroutine(IEClose());
}

void UICardReward::AnimationClick(CardItem* card) {
    for (int i = 0; i < kCards; ++i)
        if (CardItem* other = Card(i); other && other->DisableImg)
            other->DisableImg->SetActive(other != card);
    engine::Transform* t = &card->gameObject->transform;
    // Ends a scaling still running on this card, so that two tweens don't pull at the same value.
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, {scaleValue, scaleValue, 1}, kPressTime)->SetUpdate(true);
    // The delay spans the press and its hold, so the release starts after the press has finished.
    engine::Tweens::Scale(t, {1, 1, 1}, kReleaseTime)->SetDelay(kPressTime + kPressHold)->SetUpdate(true);
}

engine::Sequence UICardReward::IEClose() {
    // The wait uses real time because the deal stopped the game clock; a wait in game time would
    // not end.
    co_await engine::WaitForSecondsRealtime(kCloseDelay);
    if (auto* rect = GetComponent<engine::RectTransform>())
        AnchorMove(rect, {rect->anchoredPosition.x, kSlideY}, kSlideTime)->SetUpdate(true);
    // The slide has to finish before the panel is switched off, since OnDisable kills it and puts
    // the panel back at 0.
    co_await engine::WaitForSecondsRealtime(kSlideTime);
    gameObject->SetActive(false);
    if (characterBase) characterBase->UpLevel();
    CanClick = true;
}

void UICardReward::Grant(CardItem* card) {
    switch (card->kind) {
        case CardItem::Kind::Skill:
            GrantSkill(card);
            engine::Log::Info("Card picked: " + std::string(SkillNameText(card->skill)) + " level " +
                              std::to_string(card->skillRecord ? card->skillRecord->level : 0));
            break;
        case CardItem::Kind::Passive:
            GrantPassive(card);
            engine::Log::Info("Card picked: " + std::string(PassiveNameText(card->passive)) + " level " +
                              std::to_string(card->passiveRecord ? card->passiveRecord->level : 0));
            break;
        case CardItem::Kind::Heal:
            // The share is of the maximum, not of the health lost. The card's text spells out 30%
            // by hand, so it has to change together with kHealShare.
            if (characterBase) characterBase->UpdateHealth(kHealShare * characterBase->currentMaxHealth);
            engine::Log::Info("Card picked: Health HP");
            break;
        case CardItem::Kind::Gold:
            if (GameController* gc = GameController::Instance(); gc && gc->inGameData)
                gc->inGameData->UpdateGoldEarn(coin);
            engine::Log::Info("Card picked: Gold");
            break;
    }
}

void UICardReward::CountMaxLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (auto achievement = gm->playerData.GetAchievement(kMaxLevelAchievement)) achievement->AddProgress();
}

void UICardReward::GrantSkill(CardItem* card) {
    SkillData* data = Data();
    SkillRef record = card->skillRecord;
    if (!data || !record) return;
    const SkillName name = card->skill;
    // Later descriptions of this skill start from the level granted here.
    dictSkillCurrent[name] = std::make_shared<Skill>(*record);
    // With the granted level gone, the next one is at the front for the following deal.
    if (auto levels = data->dictSkillExits.find(name); levels != data->dictSkillExits.end())
        std::erase(levels->second, record);
    if (record->level == kMaxLevel) {
        if (card->LevelYellowTxt) card->LevelYellowTxt->text = "Max";
        CountMaxLevel();
        data->RemoveSkill(name);
    }
    if (SkillController) SkillController->OpenSkill(name, record);
    // The owned record is updated at the top level too; GetRandomSkill then passes the skill over
    // by its level once the loadout is full.
    data->AddSkillAvailable(name, record);
}

void UICardReward::GrantPassive(CardItem* card) {
    SkillData* data = Data();
    PassiveRef record = card->passiveRecord;
    if (!data || !record) return;
    const PassiveName name = card->passive;
    dictPassiveCurrent[name] = std::make_shared<Passive>(*record);
    if (auto levels = data->dictPassiveExits.find(name); levels != data->dictPassiveExits.end())
        std::erase(levels->second, record);
    // Takes the record's contents, not the shared reference.
    if (passiveController) passiveController->UpdatePassive(name, *record);
    data->AddPassiveAvailable(name, record);
    if (record->level == kMaxLevel) {
        CountMaxLevel();
        data->RemovePassive(name);
    }
}

// ---- texts ----

std::string UICardReward::DescribleSkill(SkillName name, const Skill& current, int level) {
    // This and the three functions below only forward to CardText, so wording is changed there.
    return CardText::DescribleSkill(name, current, level);
}

std::string UICardReward::DescriblePassive(PassiveName name, float currentPercent, int level) {
    return CardText::DescriblePassive(name, currentPercent, level);
}

std::string UICardReward::GetSkillNameUI(SkillName name) {
    return CardText::GetSkillNameUI(name);
}

std::string UICardReward::GreenText(float value, bool green) {
    return CardText::GreenText(value, green);
}

}  // namespace game
