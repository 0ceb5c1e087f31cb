#include "game/meta/UIRotateCharacterView.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

namespace game {

void UIRotateCharacterView::Start() {
    if (Target) startPosition = Target->localPosition();
}

float UIRotateCharacterView::MouseX() {
    float moved = 0;
    for (const engine::PointerEvent& ev : engine::Input::Get(engine()).pointerEvents()) {
        if (haveLast_ && ev.phase != engine::PointerEvent::Phase::Down) moved += ev.position.x - lastX_;
        lastX_ = ev.position.x;
        haveLast_ = true;
    }
    return moved;
}

void UIRotateCharacterView::Update() {
    // Read every frame, so a pointer that comes back does not count the way it went while away.
    const float mouseX = MouseX();
    if (!pointerOver || !Target) return;
    val = mouseX > 0 ? -kStep : kStep;
    Target->SetLocalPosition(startPosition);
    Target->Rotate({0, val, 0});
}

}  // namespace game
