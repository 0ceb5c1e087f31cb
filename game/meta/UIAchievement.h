#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/meta/Achievement.h"

namespace game {

class UIAnimCoin;

// The achievement page: the current tier of each of the six kinds with its progress; a reached
// tier pays its gold when claimed and the kind moves on to its next tier, or is complete after its
// last one. The tiers and what advances them are the profile's.
class UIAchievement : public engine::Component {
public:
    struct Row {
        engine::GameObject* ob = nullptr;
        std::shared_ptr<Achievement> record;
    };

    engine::Transform* Content = nullptr;
    engine::GameObject* ItemTemplate = nullptr;  // hidden; every row is a copy of it
    std::vector<Row> AchievementList;
    UIAnimCoin* animCoin = nullptr;  // the burst of coins a claim pays out with

    // Builds or refreshes a row per current record each time the page shows.
    void OnEnable() override;

    void Refresh();
    void Claim(int row);
    static std::string GetDescible(int id, int value, int target);
    static std::string IconOf(int id);

private:
    void ShowRow(Row& row);
    void SetButtons(Row& row);
    int TierCount(int id) const;
};

}  // namespace game
