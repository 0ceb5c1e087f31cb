/*
 * Lays the chickens out evenly on a circle, then moves only the parent, which carries them along.
 * One endless tween turns the parent while Move starts a fresh straight glide whenever the timer
 * runs out.
 */
#include "game/waves/GaXoayEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/enemies/BoomEnemy.h"

namespace game {

void GaXoayEvent::Awake() {
    chickens.clear();
    // Inactive children are collected too, since Start is what switches the chickens on.
    for (BoomEnemy* chicken : gameObject->GetComponentsInChildren<BoomEnemy>(true))
        chickens.push_back(chicken->transform());
}

void GaXoayEvent::Start() {
    quantity = static_cast<int32_t>(chickens.size());
    engine::Tweens::LocalRotate(transform(), engine::Vec3(0, 360, 0), speed,
                                engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
    if (quantity > 0) {
        // Whole degrees: 4 chickens stand 90 apart; 7 stand 51 apart, with 54 left between the
        // last and the first.
        const int step = 360 / quantity;
        for (int i = 0; i < quantity; ++i) {
            engine::Transform* chicken = chickens[static_cast<size_t>(i)];
            chicken->SetLocalEulerAngles(engine::Vec3(0, static_cast<float>(step * i), 0));
            chicken->SetLocalPosition(chicken->localRotation() * engine::math::kForward * kRadius);
            // The first rotation only served to find the spot on the circle; this one sets the
            // facing, 80, 160, 240 and so on.
            chicken->SetLocalEulerAngles(engine::Vec3(0, static_cast<float>(80 * i + 80), 0));
            chicken->gameObject->SetActive(true);
        }
    }
    Move();
}

void GaXoayEvent::Move() {
    GameController* gc = GameController::Instance();
    // Without a controller the target is its own position, so the ring spins in place.
    targetPos = gc ? gc->GetPosAroundPlayer(kRoamDistance) : transform()->position();
    duration = kMoveSeconds;
    engine::Tweens::Move(transform(), targetPos, kMoveSeconds)->SetEase(engine::Ease::Linear);
}

void GaXoayEvent::Update() {
    duration -= engine().time.deltaTime;
    if (duration < 0) Move();
}

}  // namespace game
