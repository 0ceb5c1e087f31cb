#pragma once
#include <cstdint>

#include "game/core/GameState.h"
#include "game/core/MonoSingleton.h"
#include "game/meta/PlayerData.h"

namespace game {

// The process-wide manager of the menu scene: it owns the one profile, the chosen map and the
// global game state that every other part of the game reads.
class GameManager : public MonoSingleton<GameManager> {
public:
    static GameState gameState;

    PlayerData playerData;
    int32_t currentMap = 1;
    // The wave index (0 to 14) a run's timeline starts at; above 0 for practice and tests, as if
    // the waves before it had passed.
    int32_t startWave = 0;

    // Handles its own creation: loads the profile, completes it and saves it at once.
    void Awake() override;
    void OnDestroy() override;

    void SetMap(int32_t num) { currentMap = num; }
    void NextMap();
    void PrevMap();

    void InitData();
    // Every gold change goes through here: the profile clamps at 0 and saves, then the menu's gold
    // text counts up to the new balance.
    void UpdateCoin(int32_t delta);
    void SaveData();
    void CheckAchievementNotification();
    // Vibrates for 100 ms unless vibration is switched off in the settings.
    void VibrationOn();
};

}  // namespace game
