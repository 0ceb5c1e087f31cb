/*
 * Builds tweens from a getter, a setter, an end value and a duration. The lambdas hold a raw
 * pointer to the graphic, so each tween must also be bound to it with SetTarget.
 */
#include "engine/ui/ImageTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace engine {

Tween* ImageTweens::Fade(Graphic* g, float endAlpha, float duration) {
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration)
        ->SetTarget(g);
}

Tween* ImageTweens::ColorTo(Graphic* g, const Color& end, float duration) {
    return Tweens::To([g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration)
        ->SetTarget(g);
}

// Writing through SetFillAmount clamps every step to 0 to 1.
Tween* ImageTweens::FillAmount(Image* image, float end, float duration) {
    return Tweens::To([image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); },
                      end, duration)
        ->SetTarget(image);
}

}  // namespace engine
