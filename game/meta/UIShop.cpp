/*
 * Builds one shop offer from a template and pays coins for watching a video. OnEnable makes the
 * row and wires its button to WatchVideo, which asks the ad bridge for a rewarded video and hands
 * it a callback. The callback runs Reward, which plays the coin effect and adds earn to the
 * player's coins.
 */
#include "game/meta/UIShop.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/Analytics.h"
#include "game/services/ApplovinBridge.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIAnimCoin.h"

namespace game {

void UIShop::OnEnable() {
    // An existing row ends the call here, so the click listener is added once; a second one would
    // request two videos on a single press.
    if (row || !ItemTemplate || !Content) return;
    row = engine().Instantiate(*ItemTemplate, Content);
    ItemTemplate->SetActive(false);
    if (!row) return;
    row->SetActive(true);
    if (engine::Transform* icon = row->transform.Find("icon"))
        if (auto* img = icon->gameObject->GetComponent<engine::Image>()) img->sprite = "shop/FreeGold";
    if (engine::Transform* t = row->transform.Find("earnTxt"))
        if (auto* text = t->gameObject->GetComponent<engine::Text>()) text->text = std::to_string(earn);
    if (engine::Transform* ads = AdsBtn()) {
        ads->gameObject->SetActive(true);
        if (auto* button = ads->gameObject->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { WatchVideo(); });
    }
}

engine::Transform* UIShop::AdsBtn() const {
    return row ? row->transform.Find("AdsBtn") : nullptr;
}

void UIShop::WatchVideo() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::BuyItem);
    Analytics::LogEvent("ADS_Shop");
    ApplovinBridge* ads = ApplovinBridge::instance;
    if (!ads) return;
    // The page may be gone by the time the video ends, so the callback holds a Ref and checks it.
    engine::Ref<UIShop> self(this);
    ads->ShowRewarAdsApplovin(
        [self] {
            if (UIShop* shop = self.Get()) shop->Reward();
        },
        [] {});
}

void UIShop::Reward() {
    if (animCoin)
        if (engine::Transform* ads = AdsBtn()) animCoin->CoinFx(ads);
    if (GameManager* gm = GameManager::Instance()) gm->UpdateCoin(earn);
}

}  // namespace game
