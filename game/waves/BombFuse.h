#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/shell/SoundType.h"

namespace game {

// The end of a thrown bomb: `fuse` seconds after it is switched on (its flight) it bursts where
// it is, with an effect, a sound and a shake, stays a moment as a hurting spot and is destroyed.
class BombFuse : public engine::Component {
public:
    float fuse = 2;
    float linger = 0.3f;  // the spot still hurts this long after the burst
    std::string fxTag = "Bom";
    soundType sound = soundType::bombexplosion;
    float shakeSeconds = 0.15f;
    float shakeAmount = 0.4f;

    void OnEnable() override;

    engine::Sequence IEFuse();
};

}  // namespace game
