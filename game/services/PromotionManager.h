#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The cross-promotion picture: a borderless button in a screen corner that opens another game's
// page. It shows only when asked to (canShow) and once its picture has arrived.
class PromotionManager : public engine::Component {
public:
    static constexpr const char* kSprite = "promo/picture";

    std::string CrossPromotionUrl;
    std::string ImageUrl;
    std::string TextureLoaded;  // the picture's sprite once it has arrived, else empty
    bool canShow = false;
    engine::Vec2 size{0, 0};
    CrossPromotionPosition position = CrossPromotionPosition::BottomLeft;
    // The interface's screen, in canvas units.
    float screenWidth = 1080;
    float screenHeight = 1920;

    void SetLinks(const std::string& crossPromotionUrl, const std::string& imageUrl,
                  engine::Vec2 pictureSize);
    void StartDownload();
    // Top-left corner of the picture, screen coordinates from the top left, 10 units off the edges.
    engine::Vec2 Corner() const;
    // The tap on the picture.
    void OnClick();

    void Update() override;

private:
    void BuildButton();
    engine::Ref<engine::GameObject> button_;
};

}  // namespace game
