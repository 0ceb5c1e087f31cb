#include "game/waves/WaveController.h"

#include <algorithm>

namespace game {

engine::Vec3 WaveController::ClamPosSpawn(float x, float y, float z, float border) {
    return {std::clamp(x, -border, border), y, std::clamp(z, -border, border)};
}

}  // namespace game
