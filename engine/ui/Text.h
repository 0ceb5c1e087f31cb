#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text on the interface. Rich-text colour tags (<color=#rrggbb>…</color>, <color=name>) and
// line breaks are interpreted when it is drawn; it wraps at its rect's width. `fontSize` is in
// canvas units. Tagged runs keep their own colour and follow `color`'s alpha, so fading the text
// fades all of it.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;

    void AppendQuads(UISystem& ui, const GraphicGeometry& geometry, Draw2D& out) override;

    // The layout of the last draw (or measure), in screen pixels.
    const TextLayout& layout() const { return layout_; }

private:
    TextLayout layout_;
};

}  // namespace engine
