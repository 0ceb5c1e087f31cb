#include "game/waves/SlashEvent.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"

namespace game {

namespace {

engine::Vec3 CharacterPosition() {
    GameController* gc = GameController::Instance();
    return gc && gc->currentCharacter ? gc->currentCharacter->position() : engine::Vec3(0);
}

}  // namespace

void SlashEvent::Awake() {
    if (bullet) bulletStart_ = bullet->localPosition();
}

void SlashEvent::OnEnable() {
    StartCoroutine(IEStart());
}

void SlashEvent::OnDisable() {
    // A sweep cut short does not go on moving a bullet nobody sees.
    if (bullet) engine::Tweens::Kill(bullet);
}

engine::Sequence SlashEvent::IEStart() {
    const engine::Vec3 p = CharacterPosition();
    engine::Random& random = engine().random;
    const int r1 = random.Range(-kSide, kSide);
    const int r2 = random.Range(-kSide, kSide);
    const int a = random.Range(-10, 10);
    const float s = static_cast<float>(a <= 0 ? -kSide : kSide);
    engine::Transform* self = transform();
    if (r1 > r2)
        self->SetPosition(engine::Vec3(p.x + s, kHeight, p.z + static_cast<float>(r2)));
    else
        self->SetPosition(engine::Vec3(p.x + static_cast<float>(r1), kHeight, p.z + s));
    if (glm::distance(p, self->position()) > 1e-4f) self->LookAt(p);
    self->SetEulerAngles(engine::Vec3(0, self->eulerAngles().y, 0));

    // Each sweep starts from the near end of the line, with a bullet that may have struck last time.
    if (bullet) {
        engine::Tweens::Kill(bullet);
        bullet->SetLocalPosition(bulletStart_);
        bullet->gameObject->SetActive(true);
    }
    if (fxLine) {
        fxLine->SetActive(false);
        fxLine->SetActive(true);
    }
    co_await engine::WaitForSeconds(kWarningSeconds);

    if (bullet) engine::Tweens::LocalMoveZ(bullet, bulletStart_.z + kSweepLength, kSweepSeconds);
}

}  // namespace game
