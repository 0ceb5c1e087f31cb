#pragma once

namespace engine {
class Engine;
}

namespace game::content {

// The screen of the start scene: the game's title card while the start-up waits.
void BuildSplashScreen(engine::Engine& e);
// The screen of the "Loading" scene: the title, a "Loading" label with a spinner and one tip of
// the start-up loader's tips.
void BuildLoadingSceneScreen(engine::Engine& e);

// The tips the "Loading" screen picks from.
const char* const* LoadingTips(int& count);

}  // namespace game::content
