#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// A text at its object's position that always faces the camera (damage numbers, names, labels),
// in the engine's default font. Line breaks start new lines, each centred on the pivot's x.
class WorldText : public Component {
public:
    std::string text;
    float size = 0.6f;                      // world height of one line
    Color color = Color::White();
    Color outlineColor = Color(0, 0, 0, 0.6f);  // alpha 0 draws no outline
    Vec2 pivot{0.5f, 0.5f};                 // 0,0 puts the text's top-left at the object
    bool depthTest = false;                 // false: drawn over the scene, always readable

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    int registrySlot_ = -1;
};

}  // namespace engine
