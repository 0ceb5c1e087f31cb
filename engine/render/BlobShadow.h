#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// A soft dark disc on the ground under its object; it fades as the object rises.
class BlobShadow : public Component {
public:
    float size = 1;            // diameter on the ground at full strength
    float opacity = 0.4f;
    float groundHeight = 0;    // world Y of the ground it lies on
    float fadeHeight = 4;      // no shadow this far above the ground

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    int registrySlot_ = -1;
};

}  // namespace engine
