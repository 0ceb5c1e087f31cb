/*
 * Shows a tappable picture in a screen corner. SetLinks stores the links and size and asks for the
 * picture; TextureLoaded then doubles as the ready flag that Update waits for. Update builds the
 * button the first time it may show, and from then on switches it on or off and keeps it in its
 * corner, so size and position can change while it is up.
 */
#include "game/services/PromotionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/ImageDownload.h"
#include "engine/services/Services.h"
#include "engine/ui/UIFactory.h"
#include "game/services/VarnoBridge.h"

namespace game {

namespace {
constexpr float kMargin = 10;
constexpr int kSortOrder = 900;
}  // namespace

void PromotionManager::SetLinks(const std::string& crossPromotionUrl, const std::string& imageUrl,
                                engine::Vec2 pictureSize) {
    CrossPromotionUrl = crossPromotionUrl;
    ImageUrl = imageUrl;
    size = pictureSize;
    StartDownload();
}

void PromotionManager::StartDownload() {
    // Both links are needed: without a page to open, the picture is not fetched either.
    if (CrossPromotionUrl.empty() || ImageUrl.empty()) return;
    if (engine::ImageDownload::LoadIntoAtlas(engine(), ImageUrl, kSprite)) TextureLoaded = kSprite;
}

// With a 1080 x 1920 screen and a 200 x 100 picture, BottomRight gives x = 1080 - 200 - 10 = 870
// and y = 1920 - 100 - 10 = 1810.
engine::Vec2 PromotionManager::Corner() const {
    const bool right =
        position == CrossPromotionPosition::TopRight || position == CrossPromotionPosition::BottomRight;
    const bool bottom =
        position == CrossPromotionPosition::BottomLeft || position == CrossPromotionPosition::BottomRight;
    return {right ? screenWidth - size.x - kMargin : kMargin,
            bottom ? screenHeight - size.y - kMargin : kMargin};
}

void PromotionManager::OnClick() {
    engine::Services::Get(engine()).Links().OpenURL(CrossPromotionUrl);
    if (VarnoBridge* bridge = VarnoBridge::instance) bridge->LogEvent("click_cross_promotion");
}

void PromotionManager::Update() {
    const bool show = canShow && !TextureLoaded.empty();
    if (show && !button_) BuildButton();
    engine::GameObject* b = button_.Get();
    if (!b) return;
    if (b->activeSelf() != show) b->SetActive(show);
    if (!show) return;
    if (auto* rect = b->transform.Find("Picture")
                         ? b->transform.Find("Picture")->gameObject->GetComponent<engine::RectTransform>()
                         : nullptr) {
        const engine::Vec2 corner = Corner();
        // Corner counts y downwards from the top edge, the anchored position upwards, hence the
        // minus sign.
        rect->anchoredPosition = {corner.x, -corner.y};
        rect->sizeDelta = size;
    }
}

void PromotionManager::BuildButton() {
    engine::GameObject* canvas = engine::UIFactory::CreateCanvas(engine(), "CrossPromotion", kSortOrder);
    engine().DontDestroyOnLoad(canvas);
    engine::Button* picture = engine::UIFactory::CreateButton(
        engine(), "Picture", canvas, {0, 0}, size, engine::Color::White(), TextureLoaded, {}, 40, {0, 1});
    // The listener holds a Ref rather than a raw this, so a tap after the manager is gone does
    // nothing.
    engine::Ref<PromotionManager> self(this);
    picture->onClick.AddListener([self] {
        if (PromotionManager* p = self.Get()) p->OnClick();
    });
    button_.Reset(canvas);
}

}  // namespace game
