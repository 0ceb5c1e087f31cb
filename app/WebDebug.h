#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The browser build's debug readout, for the browser test and the benchmark: the page asks
// Module.swarmbreakDebug("state") and gets JSON with the loaded scenes, the game state, the
// character's position (null between runs), the profile's gold, whether the character can dash,
// the time scale and the frame count. "gold N" adds N gold through the game's own path (saved, and so synced
// to the browser's storage) and answers the state. "crowd" loads the "Crowd" scene (app/CrowdScene) in place
// of the game's, for the frame-rate benchmark. The desktop build never asks.
class WebDebug {
public:
    static constexpr const char* kCrowdScene = "Crowd";
    static constexpr int kCrowdSceneIndex = 90;

    static void Install(engine::Engine& e);
    static std::string Answer(engine::Engine& e, const std::string& command);
};

}  // namespace app
