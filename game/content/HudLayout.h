#pragma once

namespace engine {
class Engine;
}

namespace game {
class CameraFollowTarget;
class TimeController;
class UIGamePlay;
}  // namespace game

namespace game::content {

// The run's interface on a portrait canvas of 1080 x 1920: the HUD group (level bar, gold, the
// settings button, the timeline bar and boss countdown of `timeController`, the boss bar, the
// wave banner and the boss warning, the selected skills and passives, the dash button, the
// floating joystick over the lower half of the screen that also resumes a paused run), the
// level-up card offer with its health bar, owned-skill rows and rerolls, and the end-of-run and
// revive panels. Returns the HUD with every field wired; `camera` may be null (the controller's
// camera is used then).
UIGamePlay* BuildHud(engine::Engine& e, TimeController* timeController, CameraFollowTarget* camera = nullptr);

// The pictures the HUD and the cards draw with that no other screen provides; drawn once per
// engine.
void DrawHudSprites(engine::Engine& e);

}  // namespace game::content
