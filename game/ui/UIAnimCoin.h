#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace game {

// The coin burst shown when gold is paid out: coins pop out of a screen object, scatter, and fly
// to the gold counter. Needs a RectTransform; the coins are its children.
class UIAnimCoin : public engine::Component {
public:
    static constexpr int kCoinCount = 7;
    static constexpr float kSpread = 70;  // canvas units around the start

    // The coin picture to copy, usually a hidden image on the screen.
    engine::GameObject* coinImg = nullptr;
    // Where the coins fly to (an interface object).
    engine::Transform* target = nullptr;
    // The seven copies, made when the component is created, hidden until a burst.
    std::vector<engine::GameObject*> coins;

    void Awake() override;

    // Bursts from the screen position of `startPos` (an interface object); a burst still running
    // is cut short.
    void CoinFx(engine::Transform* startPos);

private:
    engine::GameObject* CopyCoin();
    engine::Sequence Burst(engine::Vec2 startScreen);
    engine::SequenceHandle running_;
};

}  // namespace game
