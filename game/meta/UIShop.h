#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class UIAnimCoin;

// The shop page: gold for a rewarded video, as often as the player likes. A video that is not
// ready or is closed early pays nothing.
class UIShop : public engine::Component {
public:
    static constexpr int kVideoGold = 1000;

    engine::GameObject* ItemTemplate = nullptr;  // hidden; the offer row is a copy of it
    engine::Transform* Content = nullptr;
    UIAnimCoin* animCoin = nullptr;
    engine::GameObject* row = nullptr;  // the offer row, once built
    int earn = kVideoGold;

    // Builds the offer row the first time the page shows.
    void OnEnable() override;
    // The offer's watch-video button.
    void WatchVideo();
    // The video was watched to its end.
    void Reward();

private:
    engine::Transform* AdsBtn() const;
};

}  // namespace game
