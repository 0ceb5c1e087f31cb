#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// A full-screen colour pass over the 3D scene (the interface stays untouched). 1 keeps the
// colours, 0 is grey, negative values push past grey to the opposite hues, above 1 is vivid.
// The first enabled one counts; at 1 the pass is skipped.
class PostEffect : public Component {
public:
    float saturation = 1;

    static PostEffect* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct RenderRegistry::List;
    int registrySlot_ = -1;
};

}  // namespace engine
