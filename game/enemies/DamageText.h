#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/WorldText.h"
#include "engine/sequence/Sequence.h"

namespace game {

// A floating damage number: it pops up, rises and hides itself after a second.
class DamageText : public engine::Component {
public:
    static constexpr float kShowSeconds = 1;

    engine::SequenceHandle corHide;
    engine::WorldText* textMesh = nullptr;

    void Awake() override;
    void Init(const std::string& text);
    void ChangeColor(const engine::Color& color);

    engine::Sequence IEHide();
};

}  // namespace game
