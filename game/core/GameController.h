#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/InGameData.h"
#include "game/core/MonoSingleton.h"
#include "game/player/CharacterBase.h"

namespace game {

// The hub of one run: the camera, the character and the counters, and the positions at which
// enemies, chests and items appear around the character.
class GameController : public MonoSingleton<GameController> {
public:
    CameraFollowTarget* mainCamera = nullptr;
    engine::Transform* ObjectSpawnParrent = nullptr;
    engine::Transform* currentCharacter = nullptr;
    CharacterBase* characterBase = nullptr;
    InGameData* inGameData = nullptr;
    float gravity = 9.81f;

    static constexpr float kRunGravity = -15.0f;

    // Handles its own creation: hands the character to the card offer and sets the run's gravity.
    void Awake() override;

    CharacterBase* GetCharacterBase() const { return characterBase; }
    engine::Transform* CurrentCharacter() const { return currentCharacter; }

    void EnableCamera();
    void ShakeCamera(float duration, float shakeAmount);

    engine::Vec3 GetPosAroundPlayer(int distance);
    engine::Vec3 GetPosSpawnEnemyAroundPlayer2(int distance);
    engine::Vec3 GetPosForwardAroundPlayer(int min, int max);

private:
    engine::Vec3 PlayerPosition() const;
    engine::Vec3 PlayerForward() const;
};

}  // namespace game
