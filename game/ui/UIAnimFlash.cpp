/*
 * Restarts a grow-and-fade burst on its own object each time that object is enabled. The end of
 * the fade deactivates the object, which leads to OnDisable and drops whatever is left of both
 * tweens.
 */
#include "game/ui/UIAnimFlash.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"

namespace game {

void UIAnimFlash::OnEnable() {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vec3(0.5f));
    engine::Tweens::Scale(t, 1.3f, duration)->SetUpdate(true);
    if (auto* image = gameObject->GetComponent<engine::Image>()) {
        engine::Tweens::Kill(image);
        engine::Color c = image->color;
        // The previous play faded the alpha down to 0, so it has to be raised again here.
        c.a = peakAlpha;
        image->color = c;
        engine::GameObject* self = gameObject;
        engine::ImageTweens::Fade(image, 0, duration)->SetUpdate(true)->OnComplete([self] {
            self->SetActive(false);
        });
    }
}

void UIAnimFlash::OnDisable() {
    engine::Tweens::Kill(transform());
    if (auto* image = gameObject->GetComponent<engine::Image>()) engine::Tweens::Kill(image);
}

}  // namespace game
