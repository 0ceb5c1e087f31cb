#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game::content {

// Side of every icon in pixels; screens show them at 96 and up.
inline constexpr int kIconSize = 128;

// Every icon DrawIcons makes, grouped as the screens use them:
//   "ability/<AbilityName member>"  the eleven permanent abilities;
//   "achievement/<id>"              the six achievement kinds, 0 to 5;
//   "shop/FreeGold", "shop/video"   the gold offer and its watch-video button;
//   "ui/<glyph>"                    coin, lock, pause, settings, home, play, close, check, heart, dash.
const std::vector<std::string>& IconNames();

// Draws every icon into the engine's sprite atlas. Call once at start, before the screens are
// built; drawing again redraws the same sprites in place.
void DrawIcons(engine::Engine& e);

}  // namespace game::content
