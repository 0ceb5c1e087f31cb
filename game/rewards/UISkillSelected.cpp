/*
 * Builds and folds the panel that lists the run's picked skills and passives, and answers which
 * picture belongs to a given skill or passive. Create makes the object tree: a body with two slot
 * rows, plus a fold and an unfold button, and it fills the picture fields through UseAtlasIcons
 * before the panel is handed back. The two lookups read those fields, so they return empty names
 * while nothing has set them. Both buttons end in Fold, which scales the body and leaves the
 * opposite button to a delayed coroutine; pendingButton_ lets a new fold cancel the previous
 * delay. The rows come out as empty frames with their level texts hidden.
 */
#include "game/rewards/UISkillSelected.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIFactory.h"
#include "game/skills/SkillNameText.h"

namespace game {

namespace {

constexpr float kSlotGap = 8;
constexpr float kRowGap = 10;
// Anchor with x at the left and y at the top, so offsets below the top edge are negative.
const engine::Vec2 kTopLeft{0, 1};

}  // namespace

std::string UISkillSelected::GetSpriteSkill(SkillName name) const {
    switch (name) {
        case SkillName::RockFlyAround:
            return RockFlyAround;
        case SkillName::Barrel:
            return Barrel;
        case SkillName::LightningString:
            return LightningString;
        case SkillName::FootFire:
            return FootFire;
        case SkillName::Cyclone:
            return Cyclone;
        case SkillName::WhirlingBlade:
            return WhirlingBlade;
        case SkillName::BoulderCrush:
            return BoulderCrush;
        case SkillName::Blade:
            return Blade;
        case SkillName::BlackHole:
            return BlackHole;
        case SkillName::Shield:
            return Shield;
        case SkillName::Shuriken:
            return Shuriken;
        case SkillName::BouncingBomb:
            return BouncingBomb;
        case SkillName::Snowstorm:
            return Snowstorm;
        case SkillName::Nova:
            return Nova;
        case SkillName::SnakeRelease:
            return SnakeRelease;
        case SkillName::Boomerang:
            return Boomerang;
        case SkillName::BouncingBall:
            return BouncingBall;
        case SkillName::None:
            // None leaves the switch and gets an empty name, as does a value outside the listed
            // cases.
            break;
    }
    return {};
}

std::string UISkillSelected::GetSpritePassive(PassiveName name) const {
    switch (name) {
        case PassiveName::Recovery:
            return Recovery;
        case PassiveName::MaxHealthBoost:
            return MaxHealthBoost;
        case PassiveName::DMGBoost:
            return DMGBoost;
        case PassiveName::SpeedBoost:
            return SpeedBoost;
        case PassiveName::CritChanceBoost:
            return CritChanceBoost;
        case PassiveName::CritDamageBoost:
            return CritDamageBoost;
        case PassiveName::SkillCooldownDecrease:
            return SkillCooldownDecrease;
        case PassiveName::EXPBoost:
            return EXPBoost;
        case PassiveName::Dodge:
            return Dodge;
        case PassiveName::Absorb:
            return Absorb;
        case PassiveName::SkillRange:
            return SkillRange;
        case PassiveName::None:
            break;
    }
    return {};
}

void UISkillSelected::UseAtlasIcons() {
    // The position in this array is the numeric value of the enum: entry i receives the icon of
    // SkillName(i), so Blade at index 7 gets the icon of value 7. A skill inserted or moved in the
    // enum needs the same change here, or the fields would hold each other's pictures.
    std::string* skills[] = {&RockFlyAround, &Barrel,       &LightningString, &FootFire,  &Cyclone,
                             &WhirlingBlade, &BoulderCrush, &Blade,           &BlackHole, &Shield,
                             &Shuriken,      &BouncingBomb, &Snowstorm,       &Nova,      &SnakeRelease,
                             &Boomerang,     &BouncingBall};
    // The bound is the array's length written by hand; it has to grow together with the array.
    for (int i = 0; i < 17; ++i) *skills[i] = SkillIconName(static_cast<SkillName>(i));
    // The same pairing by position applies to the passives, with 11 entries.
    std::string* passives[] = {
        &Recovery,        &MaxHealthBoost,        &DMGBoost, &SpeedBoost, &CritChanceBoost,
        &CritDamageBoost, &SkillCooldownDecrease, &EXPBoost, &Dodge,      &Absorb,
        &SkillRange};
    for (int i = 0; i < 11; ++i) *passives[i] = PassiveIconName(static_cast<PassiveName>(i));
    GOLD = "reward/Gold";
    TangHP = "reward/Heal";
}

void UISkillSelected::HiddenBtn() {
    Fold(0, hiddenBtn, showBtn);
}

void UISkillSelected::ShowContentBtn() {
    Fold(1, showBtn, hiddenBtn);
}

// The old button goes at once and the new one comes after the delay, so a tap during the fold
// finds neither. The tween ignores the time scale while the coroutine's wait follows it: in a
// paused run the body still folds, but the next button appears only once game time has moved on by
// kFoldSeconds.
void UISkillSelected::Fold(float scaleX, engine::Transform* hideNow, engine::Transform* showLater) {
    if (hideNow) hideNow->gameObject->SetActive(false);
    if (Content)
        engine::Tweens::ScaleX(Content, scaleX, kFoldSeconds)->SetEase(engine::Ease::Linear)->SetUpdate(true);
    // A fold that overtakes an unfinished one keeps only its own button.
    if (pendingButton_) StopCoroutine(pendingButton_);
    // The handle is kept so that the next Fold can stop this wait. Without that, an unfold 0.2 s
    // after a fold would end with both buttons showing.
    pendingButton_ = StartCoroutine(IEShowLater(showLater));
}

engine::Sequence UISkillSelected::IEShowLater(engine::Transform* button) {
    co_await engine::WaitForSeconds(kFoldSeconds);
    // The wait is over, so the handle is cleared and a later Fold has no finished coroutine to
    // stop.
    pendingButton_ = {};
    if (button) button->gameObject->SetActive(true);
}

engine::Transform* UISkillSelected::CreateSlotRow(engine::Engine& e, engine::GameObject* parent,
                                                  const std::string& name, engine::Vec2 position,
                                                  bool withCooldown, int count, float slotSize) {
    // There is one gap fewer than there are slots: 6 slots of 90 give 6 * 98 - 8 = 580.
    const float width = static_cast<float>(count) * (slotSize + kSlotGap) - kSlotGap;
    engine::RectTransform* row =
        engine::UIFactory::CreateRect(e, name, parent, position, {width, slotSize}, kTopLeft);
    engine::GameObject* rowGo = row->gameObject;
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 at{static_cast<float>(i) * (slotSize + kSlotGap), 0};
        // An empty slot is a faint frame until a skill's icon fills it.
        engine::Image* icon =
            engine::UIFactory::CreateImage(e, "Slot" + std::to_string(i), rowGo, at, {slotSize, slotSize},
                                           engine::Color(1, 1, 1, 0.18f), {}, kTopLeft);
        // The icon takes no part in touch hits, so the row does not catch taps meant for what lies
        // beneath it.
        icon->raycastTarget = false;
        engine::GameObject* slot = icon->gameObject;
        if (withCooldown) {
            engine::Image* overlay = engine::UIFactory::CreateImage(
                e, "cooldown", slot, {0, 0}, {slotSize, slotSize}, engine::Color(0, 0, 0, 0.55f));
            overlay->type = engine::Image::Type::Filled;
            overlay->fillMethod = engine::Image::FillMethod::Radial360;
            overlay->fillOrigin = 2;
            // Zero fill draws none of the dark overlay, so a new slot shows no cooldown.
            overlay->fillAmount = 0;
            overlay->raycastTarget = false;
        }
        // Half a slot down and then up by half the text's height of 28: a slot of 90 gives y =
        // -31, along the lower edge.
        engine::Text* level = engine::UIFactory::CreateText(e, "LevelTxt", slot, {0, -slotSize * 0.5f + 14},
                                                            {slotSize, 28}, "Lv.1", 24);
        level->gameObject->SetActive(false);
    }
    // The caller gets a plain pointer to the transform inside the row's object; it does not own
    // it.
    return &rowGo->transform;
}

UISkillSelected* UISkillSelected::Create(engine::Engine& e, engine::GameObject* parent, engine::Vec2 origin) {
    engine::RectTransform* root = engine::UIFactory::CreateStretched(e, "UISkillSelected", parent);
    engine::GameObject* rootGo = root->gameObject;
    auto* panel = rootGo->AddComponent<UISkillSelected>();
    panel->UseAtlasIcons();

    // This has to equal the default slotSize of CreateSlotRow, because the two calls below don't
    // pass a size. The body's width and height and the second row's offset are worked out from it.
    const float slot = 90;
    const float rowWidth = kSlotsPerRow * (slot + kSlotGap) - kSlotGap;
    // Two rows and the gap between them: 2 * 90 + 10 = 190, which is also the height of both
    // buttons.
    const float height = 2 * slot + kRowGap;
    engine::RectTransform* content =
        engine::UIFactory::CreateRect(e, "Content", rootGo, origin, {rowWidth, height}, kTopLeft);
    panel->Content = &content->gameObject->transform;
    CreateSlotRow(e, content->gameObject, "SkillSlot1", {0, 0}, true);
    CreateSlotRow(e, content->gameObject, "PassiveSlot1", {0, -(slot + kRowGap)}, false);

    const engine::Color buttonColour(0.1f, 0.1f, 0.12f, 0.7f);
    // The fold button stands 10 to the right of the body: with the default origin, x = 16 + 580 +
    // 10 = 606. The unfold button sits at the origin itself, where the body was before it folded.
    engine::Button* hide =
        engine::UIFactory::CreateButton(e, "hiddenBtn", rootGo, {origin.x + rowWidth + 10, origin.y},
                                        {56, height}, buttonColour, {}, "<", 40, kTopLeft);
    engine::Button* show = engine::UIFactory::CreateButton(e, "showBtn", rootGo, origin, {56, height},
                                                           buttonColour, {}, ">", 40, kTopLeft);
    panel->hiddenBtn = &hide->gameObject->transform;
    panel->showBtn = &show->gameObject->transform;
    hide->onClick.AddListener([panel] { panel->HiddenBtn(); });
    show->onClick.AddListener([panel] { panel->ShowContentBtn(); });
    // The panel starts unfolded, so only the fold button may be visible; Fold swaps the two from
    // here on.
    show->gameObject->SetActive(false);
    return panel;
}

}  // namespace game
