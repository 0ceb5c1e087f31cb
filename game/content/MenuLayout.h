#pragma once

namespace engine {
class Engine;
}

namespace game {
class LevelLoader;
class UIMenu;
}  // namespace game

namespace game::content {

// The menu scene's screens on a portrait canvas of 1080 x 1920: the home page (gold balance,
// settings button, the map selector with its pages, locks and map 3's tears, the play button and
// the achievement marker), the settings panel (its own canvas above the run's HUD, since it is
// also the in-run pause panel) and the run's loading screen (bar, percentage, runner; on top of
// everything). Returns the menu with every field wired; `loader` gets its loading screen.
UIMenu* BuildMenuScreens(engine::Engine& e, LevelLoader* loader);

}  // namespace game::content
