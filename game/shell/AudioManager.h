#pragma once
#include <vector>

#include "game/core/MonoSingleton.h"
#include "game/shell/SoundType.h"

namespace game {

// The game's music and sound effects. The run's calls land here; the players and the mixer join
// with the sound bank.
class AudioManager : public MonoSingleton<AudioManager> {
public:
    std::vector<soundType> requested;  // every PlaySound start, in order

    void PlaySound(soundType sound, bool IsStop = false) {
        if (!IsStop) requested.push_back(sound);
    }
};

}  // namespace game
