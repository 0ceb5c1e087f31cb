#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Root of a screen-space interface tree. Its children lay out in canvas units: the reference
// size is scaled to fit the screen, and the canvas covers the whole screen, so the extra room of
// a wider or taller screen goes to whichever side the elements are anchored to.
// Canvases draw in `sortOrder` (higher on top; equal orders keep their enabling order). A canvas
// under another canvas is laid out as an ordinary element of the outer one.
class Canvas : public Component {
public:
    enum class ScaleMode {
        Fit,          // scale = min(screenW / refW, screenH / refH): the reference area always shows
        MatchWidth,   // scale = screenW / refW
        MatchHeight,  // scale = screenH / refH
    };

    Vec2 referenceSize{1080, 1920};
    ScaleMode scaleMode = ScaleMode::Fit;
    int sortOrder = 0;

    // Screen pixels per canvas unit for a screen size.
    float ScaleFor(Vec2 screenSize) const;
    // From the last layout pass: the scale and the canvas's size in canvas units.
    float scaleFactor() const { return scaleFactor_; }
    Vec2 size() const { return size_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    float scaleFactor_ = 1;
    Vec2 size_{0, 0};
};

}  // namespace engine
