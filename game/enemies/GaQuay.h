#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace game {

// A ring of four attackers that spins for ever and breathes in and out between radius 1 and 5.
// Every `timeDelay` seconds they are switched off and on again, so those that struck come back.
class GaQuay : public engine::Component {
public:
    static constexpr float kMinRadius = 1;
    static constexpr float kMaxRadius = 5;
    static constexpr float kHeight = 0.7f;
    static constexpr float kHalfTurnSeconds = 2;

    float timeDelay = 10;
    std::vector<engine::GameObject*> GaList;  // its direct children, as built
    float dis = 1;
    float val = 0.01f;  // radius change per physics step

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The endless spin and the blink loop.
    void Quay();
    void SpawnGa(bool isActive);
    engine::Sequence IEQuay();
};

}  // namespace game
