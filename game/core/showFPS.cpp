#include "game/core/showFPS.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"

namespace game {

void showFPS::Awake() { engine::Device::SetTargetFrameRate(60); }

void showFPS::Update() {
    // Real frame time, so a paused run still shows how fast it draws.
    deltaTime += (engine().time.unscaledDeltaTime - deltaTime) * 0.1f;
    float fps = deltaTime > 0 ? std::min(1.0f / deltaTime, 200.0f) : 200.0f;
    if (fpsText) fpsText->text = std::to_string(static_cast<int>(std::ceil(fps)));
}

}  // namespace game
