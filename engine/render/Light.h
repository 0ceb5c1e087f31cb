#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// The scene's sun: light travels along its object's forward. Surfaces facing away still get the
// ambient, brighter on faces that look up than on faces that look down, so nothing goes black.
// With no light in the scenes the renderer uses a default sun from above and behind the camera.
class Light : public Component {
public:
    Color color = Color::White();
    // With these a face toward a high sun shows its material's own colour, sides a little darker.
    float intensity = 0.55f;
    Color ambient = Color(0.58f, 0.6f, 0.66f);

    static Light* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    int registrySlot_ = -1;
};

}  // namespace engine
