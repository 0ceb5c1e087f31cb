/*
 * Builds the rows from the profile's ability list on the first enable, then redraws a row only
 * when something is bought in it. A Row keeps the ability's name, not a pointer to its record, and
 * the record is looked up again when needed. Click listeners carry an index into rows, so rows
 * must not be reordered or shortened once built. A purchase runs from Buy through CanBuy, which
 * takes the gold, to the profile's UpdateAbility, and then back to the row's level, price, tooltip
 * and lock.
 */
#include "game/meta/UIAblities.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/shell/AudioManager.h"

namespace game {

namespace {

// Indexed by the numeric value of AbilityName, so the order must follow the enum. The same strings
// serve as shown names and as sprite names.
constexpr const char* kNames[] = {"Power",     "Recover", "Focus",   "Mastery", "Vigor", "Haste",
                                  "Knowledge", "Extend",  "Explore", "Wisdom",  "Revive"};

// A save can hold any 32-bit integer as an ability name, so a value outside the table gives an
// empty string instead of a read past its end.
std::string NameOf(AbilityName name) {
    const int i = static_cast<int>(name);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string();
}

// Numbers in their shortest general form: 15, 2.5, never 15.000001.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

engine::Transform* Child(engine::GameObject* ob, const char* name) {
    return ob ? ob->transform.Find(name) : nullptr;
}

// Looks on the object itself first and then in its child called "Text", so a plain label and a
// button with a label inside both work.
engine::Text* TextOf(engine::Transform* t) {
    if (!t) return nullptr;
    if (auto* text = t->gameObject->GetComponent<engine::Text>()) return text;
    engine::Transform* inner = t->Find("Text");
    return inner ? inner->gameObject->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Transform* t, const std::string& s) {
    if (engine::Text* text = TextOf(t)) text->text = s;
}

void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject->SetActive(on);
}

}  // namespace

std::string UIAblities::GetSprite(AbilityName name) {
    const std::string n = NameOf(name);
    return n.empty() ? std::string() : "ability/" + n;
}

std::string UIAblities::Describe(const Ability& a) {
    if (a.abilityName == AbilityName::Recover) return a.describle + " " + Number(a.value);
    return a.describle + " " + Number(static_cast<double>(a.value) * 100) + "%";
}

void UIAblities::OnEnable() {
    if (!built_) Build();
}

void UIAblities::Build() {
    built_ = true;
    if (!abilities)
        if (GameManager* gm = GameManager::Instance()) abilities = &gm->playerData.abilities;
    // The empty check must come before back() below, which is undefined on an empty vector. With a
    // single record the loop does not run and only the Revive row is filled.
    if (!abilities || abilities->empty()) return;
    // The last record is Revive's, shown in its fixed row; the others are bought here.
    for (size_t i = 0; i + 1 < abilities->size(); ++i) BuildRow((*abilities)[i]);
    BuildReviveRow(abilities->back());
    if (ItemTemplate) ItemTemplate->SetActive(false);
}

Ability* UIAblities::AbilityOf(const Row& row) const {
    if (!abilities) return nullptr;
    for (Ability& a : *abilities)
        if (a.abilityName == row.abilityName) return &a;
    return nullptr;
}

// The pointer goes into rows, so it is good only until another row is added.
UIAblities::Row* UIAblities::FindRow(AbilityName name) {
    for (Row& r : rows)
        if (r.abilityName == name) return &r;
    return nullptr;
}

void UIAblities::ShowLevel(Row& row, const Ability& a) {
    engine::Transform* buy = Child(row.ob, "BuyBtn");
    SetText(buy, std::to_string(a.priceUpdateValue));
    SetText(Child(row.ob, "LevelTxt"), "Lv. " + std::to_string(a.level));
    // From level 10 on, "Max" replaces the level text just set and the buy button goes; level 9
    // still shows "Lv. 9" with its price. Buy tests Ability::kMaxLevel instead, so the two limits
    // have to be changed together.
    if (a.level > 9) {
        SetText(Child(row.ob, "LevelTxt"), "Max");
        Show(buy, false);
    }
}

void UIAblities::BuildRow(Ability& a) {
    if (!ItemTemplate || !Content) return;
    engine::GameObject* ob = engine().Instantiate(*ItemTemplate, Content);
    if (!ob) return;
    if (std::find(ListItemAbilities.begin(), ListItemAbilities.end(), ob) == ListItemAbilities.end())
        ListItemAbilities.push_back(ob);
    ob->SetActive(true);
    Row row;
    row.abilityName = a.abilityName;
    row.ob = ob;
    if (engine::Transform* icon = Child(ob, "Icon"))
        row.icon = icon->gameObject->GetComponent<engine::Image>();
    if (row.icon) row.icon->sprite = GetSprite(a.abilityName);
    SetText(Child(ob, "NameTxt"), NameOf(a.abilityName));
    row.text = Describe(a);
    ShowLevel(row, a);
    if (engine::Transform* tip = Child(ob, "Describle")) row.tooltip = tip->gameObject;
    // Level 0 means not bought yet: the tooltip gives the description without a number and the
    // lock image shows. Buy later fills in the value and removes the lock.
    const bool locked = a.level == 0;
    if (locked) row.text = a.describle;
    Show(Child(ob, "lockImg"), locked);
    if (row.tooltip) {
        SetText(&row.tooltip->transform, row.text);
        row.tooltip->SetActive(false);
    }
    // Copied in only once it is complete. The buy listener takes the index, because a pointer into
    // rows would dangle when a later push_back reallocates.
    rows.push_back(row);
    const int index = static_cast<int>(rows.size()) - 1;
    if (engine::Transform* buy = Child(ob, "BuyBtn"))
        if (auto* button = buy->gameObject->GetComponent<engine::Button>())
            button->onClick.AddListener([this, index] { Buy(index); });
    if (row.icon)
        if (auto* button = row.icon->gameObject->GetComponent<engine::Button>()) {
            // Captured by value, since row is a local that is gone by the time the listeners run.
            engine::GameObject* tip = row.tooltip;
            button->onEnter.AddListener([tip] {
                if (tip) tip->SetActive(true);
            });
            auto hide = [tip] {
                if (tip) tip->SetActive(false);
            };
            button->onExit.AddListener(hide);
            button->onUp.AddListener(hide);
        }
}

// Fills an object that is already in the scene and adds no Row, so Buy and FindRow do not reach
// Revive.
void UIAblities::BuildReviveRow(const Ability& a) {
    if (!Revive) return;
    if (engine::Transform* icon = Child(Revive, "Icon"))
        if (auto* img = icon->gameObject->GetComponent<engine::Image>())
            img->sprite = GetSprite(a.abilityName);
    SetText(Child(Revive, "NameTxt"), "Revive");
    Show(Child(Revive, "BuyBtn"), false);
    Show(Child(Revive, "lockImg"), false);
    engine::Transform* tipT = Child(Revive, "Describle");
    engine::GameObject* tip = tipT ? tipT->gameObject : nullptr;
    if (tip) {
        SetText(tipT, a.describle);
        tip->SetActive(false);
    }
    if (auto* button = Revive->GetComponent<engine::Button>()) {
        button->onEnter.AddListener([tip] {
            if (tip) tip->SetActive(true);
        });
        button->onExit.AddListener([tip] {
            if (tip) tip->SetActive(false);
        });
    }
}

// A true result means the gold has already been taken, so call it once per purchase. A balance
// equal to the price is enough.
bool UIAblities::CanBuy(int price) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->playerData.Coin < price) return false;
    gm->UpdateCoin(-price);
    return true;
}

void UIAblities::Buy(int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    Row& row = rows[static_cast<size_t>(index)];
    Ability* a = AbilityOf(row);
    // A maxed ability has no buy button; nothing can be paid for it.
    if (!a || a->level >= Ability::kMaxLevel) return;
    // Comes after the level check, because success here has already spent the gold.
    if (!CanBuy(a->priceUpdateValue)) {
        engine::Log::Info("Don't enough money");
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    // Switching it off first makes the object activate anew even if it is still on from the
    // previous purchase.
    if (engine::Transform* fx = Child(row.ob, "UI Skill")) {
        fx->gameObject->SetActive(false);
        fx->gameObject->SetActive(true);
    }
    GameManager* gm = GameManager::Instance();
    if (gm) gm->playerData.UpdateAbility(row.abilityName);
    a = AbilityOf(row);  // the profile may have moved its records
    if (!a) return;
    ShowLevel(row, *a);
    row.text = Describe(*a);
    if (row.tooltip) SetText(&row.tooltip->transform, row.text);
    if (row.icon) {
        engine::Transform* t = row.icon->transform();
        // Stops a scale still running from a quick earlier purchase. The icon then grows to 1.1
        // and returns to 1.0, so it ends at its normal size however often this is interrupted.
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, 1.1f, 0.1f)->SetUpdate(true)->OnComplete([t] {
            engine::Tweens::Scale(t, 1.0f, 0.1f)->SetDelay(0.1f)->SetUpdate(true);
        });
    }
    Show(Child(row.ob, "lockImg"), false);
}

}  // namespace game
