#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/meta/Ability.h"
#include "game/meta/AbilityName.h"
#include "game/meta/Achievement.h"
#include "game/meta/Map.h"

namespace game {

// Everything that outlives a run: open maps, permanent abilities, achievement progress and gold.
// It also owns the rules that change them; the screens only display it and call these.
class PlayerData {
public:
    using TierTable = std::map<int32_t, std::vector<std::shared_ptr<Achievement>>>;

    // Saved, in this order.
    std::vector<Map> maps;
    std::vector<Ability> abilities;
    std::vector<std::shared_ptr<Achievement>> CurrentAchievements;  // index = kind
    int32_t Coin = 0;

    // The one profile of the process lives in the game manager, which this code must not
    // depend on; the manager fills these in when it is created. Empty members mean "no manager".
    struct ProfileContext {
        std::function<PlayerData*()> managerProfile;
        std::function<int()> currentMap;
        std::function<void()> checkAchievementNotification;
    };
    static ProfileContext& Context();

    // Builds the tier table and fills each empty list with its defaults. Lists that hold
    // anything are kept as they are.
    void Init();

    // Adds a signed amount of gold (the balance never goes below 0), saves, returns `coin`.
    int UpdateCoin(int coin);

    // Nothing (null) when no ability has that name.
    Ability* GetAbility(AbilityName name);
    const Ability* GetAbility(AbilityName name) const;

    // Raises the ability one level and saves; counts one step of achievement kind 3 even at the
    // top level, where nothing else changes and nothing is saved.
    void UpdateAbility(AbilityName name);

    // Refreshes the menu's achievement marker first, so it shows the state before the caller
    // adds its progress. Null when no current record has that kind.
    std::shared_ptr<Achievement> GetAchievement(int id);
    void RemoveAchievement(const std::shared_ptr<Achievement>& achievement);

    // True when some current record reached its target and is not its kind's last tier.
    bool CheckAchievementComplete() const;

    // Whether the map with that number is open; false when there is no such map.
    bool CheckMap(int mapNum) const;
    // Opens the map after the one just won, and saves.
    void OpenMap();

    // The tier table: rebuilt by Init on every start and never saved.
    const TierTable& DictAchievement() const { return dictAchievement; }

private:
    TierTable dictAchievement;

    void CreateAchievementTable();
    void CreateAbilityData();
    void CreateAchievement();
    void CreateMap();
    // Every save writes the game manager's profile, whichever object asked for it.
    void SaveManagerProfile();
};

}  // namespace game
