#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/meta/Ability.h"

namespace game {

// The ability page: one row per gold-bought ability of the profile, where the player spends gold
// on its next level, and a fixed row for Revive. Prices, caps and values are the profile's; the
// page checks the balance, takes the gold and asks the profile to level the ability.
class UIAblities : public engine::Component {
public:
    struct Row {
        AbilityName abilityName = AbilityName::Power;
        engine::GameObject* ob = nullptr;
        engine::Image* icon = nullptr;
        engine::GameObject* tooltip = nullptr;
        std::string text;
    };

    engine::GameObject* ItemTemplate = nullptr;  // hidden; every row is a copy of it
    engine::Transform* Content = nullptr;
    engine::GameObject* Revive = nullptr;
    std::vector<Ability>* abilities = nullptr;  // the profile's own list
    std::vector<engine::GameObject*> ListItemAbilities;
    std::vector<Row> rows;

    // Builds the rows the first time the page shows.
    void OnEnable() override;

    // Takes the price when the balance holds it.
    bool CanBuy(int price);
    static std::string GetSprite(AbilityName name);
    // The tooltip of an ability at its level.
    static std::string Describe(const Ability& ability);
    void Buy(int row);
    Row* FindRow(AbilityName name);

private:
    void Build();
    void BuildRow(Ability& ability);
    void BuildReviveRow(const Ability& ability);
    void ShowLevel(Row& row, const Ability& ability);
    Ability* AbilityOf(const Row& row) const;
    bool built_ = false;
};

}  // namespace game
