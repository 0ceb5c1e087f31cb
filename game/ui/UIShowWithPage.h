#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Keeps `target` switched on exactly while this page is up: a page's 3D preview and its camera
// draw only while the page that shows them does.
class UIShowWithPage : public engine::Component {
public:
    engine::GameObject* target = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
