#pragma once
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;

// The tween shortcuts of interface graphics. They live beside the graphics they animate, so the
// tween core knows nothing of the interface; each tween is bound to its graphic and ends with it.
class ImageTweens {
public:
    ImageTweens() = delete;

    static Tween* Fade(Graphic* g, float endAlpha, float duration);
    static Tween* ColorTo(Graphic* g, const Color& end, float duration);
    static Tween* FillAmount(Image* image, float end, float duration);
};

}  // namespace engine
