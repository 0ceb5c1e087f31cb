#include "game/enemies/DamageText.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void DamageText::Awake() {
    if (!textMesh) textMesh = GetComponentInChildren<engine::WorldText>(true);
}

void DamageText::Init(const std::string& text) {
    if (textMesh) textMesh->text = text;
    engine::Transform* t = transform();
    // The pool may hand out a number that is still rising; its old tweens would fight the new.
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vec3(0, 0.5f, 0));
    // A floating number is read by nobody but the picture.
    engine::Tweens::Scale(t, 1.0f, 0.3f)->SetForLooks();
    engine::Tweens::MoveY(t, t->position().y + 2, 0.5f)->SetForLooks();
    if (corHide) StopCoroutine(corHide);
    corHide = StartCoroutine(IEHide());
}

engine::Sequence DamageText::IEHide() {
    co_await engine::WaitForSeconds(kShowSeconds);
    corHide = {};
    gameObject->SetActive(false);
}

void DamageText::ChangeColor(const engine::Color& color) {
    if (textMesh) textMesh->color = color;
}

}  // namespace game
