#pragma once
// Loadouts for the busiest runs there are (benchmarks and the twin-run tests): skills up to level
// 5 at once, as the card offer hands them out level after level, so the skill tables end in the
// state a long run would leave them in.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/player/CharacterBase.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"

namespace testsupport {

inline std::vector<game::SkillName> EverySkill() {
    std::vector<game::SkillName> all;
    for (int i = 0; i < static_cast<int>(game::SkillName::None); ++i)
        all.push_back(static_cast<game::SkillName>(i));
    return all;
}

inline void TakeSkillsToLevelFive(game::CharacterBase* character, const std::vector<game::SkillName>& names) {
    auto* controller = character->gameObject->GetComponent<game::SkillController>();
    game::SkillData* data = game::SkillData::CachedInstance();
    if (!controller || !data) return;
    for (game::SkillName name : names) {
        auto& levels = data->dictSkillExits[name];
        while (!levels.empty()) {
            game::SkillRef next = levels.front();
            levels.erase(levels.begin());
            data->AddSkillAvailable(name, next);
            if (next->level == 5) data->RemoveSkill(name);
            controller->OpenSkill(name, next);
            if (next->level == 5) break;
        }
    }
}

inline void TakeEverySkill(game::CharacterBase* character) {
    TakeSkillsToLevelFive(character, EverySkill());
}

}  // namespace testsupport
