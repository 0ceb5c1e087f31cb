#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game::content {

constexpr int kSkillIconSize = 128;

// Draws the pictures of the 17 skills ("skill/Blade" ...), the 11 passives ("passive/Dodge" ...)
// and the selected-skills panel's two extras ("reward/Gold", "reward/Heal") into the engine's icon
// atlas. Skills sit on rounded squares, passives on discs. Drawing again replaces them.
void PaintSkillIcons(engine::Engine& e);

// The pictures never change, so one painting serves every run: these paint only those not in
// the atlas yet, all of them or one (index from 0 to SkillIconCount() - 1, about 2 ms each), so a
// loading screen can spread the painting over its frames.
int SkillIconCount();
void PaintMissingSkillIcons(engine::Engine& e);
void PaintMissingSkillIcon(engine::Engine& e, int index);

// Every name PaintSkillIcons draws, skills first, then passives, then the extras.
std::vector<std::string> SkillIconNames();

}  // namespace game::content
