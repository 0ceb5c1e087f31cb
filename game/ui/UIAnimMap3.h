#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"

namespace game {

// The crying page of map 3: two pictures pulse, and tears fall one after the other, forever.
class UIAnimMap3 : public engine::Component {
public:
    static constexpr int kTears = 10;

    engine::Transform* ob1 = nullptr;
    engine::Transform* ob2 = nullptr;
    engine::GameObject* nuocmat = nullptr;  // the tear: template and start point
    engine::Transform* target = nullptr;    // where the tears fall to
    std::vector<engine::GameObject*> nuocmats;

    // Makes the ten hidden tears under ob1.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence IETears();
    engine::SequenceHandle tears_;
};

}  // namespace game
