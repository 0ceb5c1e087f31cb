#include "game/ui/UIAnimTapToPlay.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/ImageTweens.h"

namespace game {

void UIAnimTapToPlay::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (!text) return;
    // Each loop starts again from the value read at the first, so that must be full opacity.
    text->color.a = 1;
    engine::ImageTweens::Fade(text, 0, 1)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart)
        ->SetUpdate(true);
}

}  // namespace game
