#include "game/ui/UIWarning.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"

namespace game {

void UIWarning::Awake() {
    if (!bg) bg = GetComponent<engine::Image>();
}

void UIWarning::OnEnable() {
    if (bg) {
        bg->color.a = 0;
        fade_ = engine::ImageTweens::Fade(bg, 1, kFadeTime)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Every showing pulses from the sign's rest size, wherever the last one was stopped.
    if (warning) {
        warning->SetLocalScale({1, 1, 1});
        pulse_ =
            engine::Tweens::Scale(warning, kPulseScale, kPulseTime)->SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void UIWarning::OnDisable() {
    fade_.Kill();
    pulse_.Kill();
}

}  // namespace game
