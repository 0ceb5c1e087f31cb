#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/core/MonoSingleton.h"
#include "game/skills/SkillName.h"

namespace game {

// The in-run panel of the skills and passives picked so far, and the holder of every skill's and
// passive's picture (an icon atlas name). Two buttons fold its body away and back.
class UISkillSelected : public MonoSingleton<UISkillSelected> {
public:
    static constexpr float kFoldSeconds = 0.5f;
    static constexpr int kSlotsPerRow = 6;
    static constexpr engine::Vec2 kDefaultOrigin{16, -330};

    engine::Transform* Content = nullptr;  // the body that folds horizontally
    engine::Transform* showBtn = nullptr;
    engine::Transform* hiddenBtn = nullptr;

    std::string RockFlyAround, Barrel, LightningString, FootFire, Cyclone, WhirlingBlade, BoulderCrush, Blade,
        BlackHole, Shield, Shuriken, BouncingBomb, Snowstorm, Nova, SnakeRelease, Boomerang, BouncingBall;
    std::string Recovery, MaxHealthBoost, DMGBoost, SpeedBoost, CritChanceBoost, CritDamageBoost,
        SkillCooldownDecrease, EXPBoost, Dodge, Absorb, SkillRange;
    std::string GOLD;    // the chest's gold cards
    std::string TangHP;  // a health picture

    // The picture named as the member; empty for None.
    std::string GetSpriteSkill(SkillName name) const;
    std::string GetSpritePassive(PassiveName name) const;

    // Fold: the body shrinks at once on real time; the expand button shows after 0.5 s of game time.
    void HiddenBtn();
    // Unfold: the mirror of HiddenBtn.
    void ShowContentBtn();

    // Every picture field set to its icon atlas name ("skill/Blade", "passive/Dodge", ...).
    void UseAtlasIcons();

    // The panel under `parent` (a canvas or a panel of it), pinned to the top-left: its body holds
    // the rows "SkillSlot1" (with cooldown overlays) and "PassiveSlot1", and the two buttons fold
    // and unfold it. Picture fields name the atlas icons.
    // `origin` is the body's top-left corner from the parent's top-left (y up, so below is negative).
    static UISkillSelected* Create(engine::Engine& e, engine::GameObject* parent,
                                   engine::Vec2 origin = kDefaultOrigin);
    // A row of slots named `name`: each slot is an image (the icon) with a hidden "LevelTxt" text
    // and, with `withCooldown`, a radial "cooldown" overlay.
    static engine::Transform* CreateSlotRow(engine::Engine& e, engine::GameObject* parent,
                                            const std::string& name, engine::Vec2 position, bool withCooldown,
                                            int count = kSlotsPerRow, float slotSize = 90);

private:
    void Fold(float scaleX, engine::Transform* hideNow, engine::Transform* showLater);
    engine::Sequence IEShowLater(engine::Transform* button);
    engine::SequenceHandle pendingButton_;
};

}  // namespace game
