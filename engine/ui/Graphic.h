#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Something the interface draws: it has a colour whose alpha fades it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
