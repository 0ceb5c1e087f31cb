/*
 * Gives the run's other code one place to reach the camera and to ask for spawn points. The three
 * point pickers start from the character's position, draw from the engine's main random numbers
 * and pass their result through ClamPosSpawn with the arena border at height 0. With no character
 * set they work from the origin, facing forward.
 */
#include "game/core/GameController.h"

#include "engine/core/Engine.h"
#include "game/rewards/UICardReward.h"
#include "game/waves/WaveController.h"

namespace game {

void GameController::Awake() {
    if (UICardReward* cards = engine().FindObjectOfType<UICardReward>(true)) cards->Init(characterBase);
    // Replaces the field's initial 9.81 with a negative value, so readers get a signed
    // acceleration from here on.
    gravity = kRunGravity;
}

void GameController::EnableCamera() {
    if (mainCamera) mainCamera->gameObject->SetActive(true);
}

void GameController::ShakeCamera(float duration, float shakeAmount) {
    if (mainCamera) mainCamera->ShakeCamera(duration, shakeAmount);
}

engine::Vec3 GameController::PlayerPosition() const {
    return currentCharacter ? currentCharacter->position() : engine::Vec3(0);
}

engine::Vec3 GameController::PlayerForward() const {
    return currentCharacter ? currentCharacter->forward() : engine::math::kForward;
}

// The direction's height is dropped, so the point lies anywhere from 0 to distance away on the
// ground. With the character at the origin, distance 10 and a draw of x 0.3, z 0.81 give (3, 8.1),
// which becomes (3, 20).
engine::Vec3 GameController::GetPosAroundPlayer(int distance) {
    engine::Vec3 p = PlayerPosition();
    engine::Vec3 v = engine().random.onUnitSphere();
    float d = static_cast<float>(distance);
    float x = p.x + v.x * d;
    float z = p.z + v.z * d;
    // Keeps enemies from dropping in right in front of the character's nose: such points are
    // pushed to a world z of twice the distance.
    if (z > 0 && p.x - 5 < x && x < p.x + 5) z = 2 * d;
    return WaveController::ClamPosSpawn(x, 0, z, WaveController::kArenaBorder);
}

engine::Vec3 GameController::GetPosSpawnEnemyAroundPlayer2(int distance) {
    engine::Vec3 p = PlayerPosition();
    engine::Vec3 v = engine().random.onUnitSphere();
    float d = static_cast<float>(distance);
    engine::Vec3 pos(p.x + v.x * d, 0, p.z + v.z * d);
    // Dropping the height can bring a point too near: distance 20 with a direction of (0.6, 0.8,
    // 0) lands only 12 away, so a point ahead of the character is used instead.
    if (glm::distance(pos, p) >= 15) return WaveController::ClamPosSpawn(pos.x, 0, pos.z, WaveController::kArenaBorder);
    return GetPosForwardAroundPlayer(15, 20);
}

engine::Vec3 GameController::GetPosForwardAroundPlayer(int min, int max) {
    engine::Vec3 p = PlayerPosition();
    engine::Vec3 f = PlayerForward();
    float d = static_cast<float>(engine().random.Range(min, max));
    // One offset is added to both axes, shifting the point along the world diagonal: from the
    // origin facing +Z, 15 ahead with an offset of 2 gives (2, 17).
    float r = engine().random.Range(0.0f, 3.0f);
    float x = p.x + f.x * d + r;
    float z = p.z + f.z * d + r;
    return WaveController::ClamPosSpawn(x, 0, z, WaveController::kArenaBorder);
}

}  // namespace game
