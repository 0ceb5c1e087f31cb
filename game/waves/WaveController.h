#pragma once
#include "engine/core/Math.h"
#include "game/core/MonoSingleton.h"

namespace game {

// The map timeline. So far it holds the wave length and the arena clamp that every spawn
// position passes through.
class WaveController : public MonoSingleton<WaveController> {
public:
    static constexpr int kArenaBorder = 85;

    float timeDelaySpawnDefault = 60;  // seconds per regular wave

    // Limits x and z to the square from -border to border; y passes through.
    static engine::Vec3 ClamPosSpawn(float x, float y, float z, float border);
};

}  // namespace game
