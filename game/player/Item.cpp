#include "game/player/Item.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/waves/WaveController.h"

namespace game {

void Item::Awake() {
    if (!itemCollider) itemCollider = GetComponent<engine::Collider>();
    if (!spinner) spinner = transform()->Find("Model");
    if (!spinner) spinner = transform();
}

void Item::OnEnable() {
    if (itemCollider) itemCollider->SetEnabled(true);
    SetMoving(false);
    SetMagnet(false);
    timeMove = 0;
    RotateFx();
}

void Item::Start() { RotateFx(); }

void Item::OnDisable() {
    spin_ = {};
    engine::Tweens::Kill(transform());
    engine::Tweens::Kill(spinner);
}

void Item::RotateFx() {
    // Switching on and the first start both ask for the spin; one tween is enough.
    spin_.Kill();
    // The spinner is the pickup's look; its heading is no rule's business.
    const int heading = engine().presentationRandom.Range(10, 360);
    spinner->SetLocalRotation(engine::math::Euler(0, static_cast<float>(heading), 0));
    // The spin of a model part is for the eye alone; a pickup without one turns its own trigger.
    if (engine().skipUnseenWork && spinner != transform()) return;
    spin_ = engine::Tweens::LocalRotate(spinner, engine::Vec3(0, kSpinDegrees, 0), kSpinSeconds,
                                        engine::RotateMode::FastBeyond360)
                ->SetRelative()
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Incremental);
}

void Item::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject->layer() == kPickupSphereLayer) SetMoving(true);
}

void Item::SetMagnet(bool on) {
    isMagnet_ = on;
    if (on) SetIdle(false);
}

void Item::SetMoving(bool on) {
    moving_ = on;
    if (on) SetIdle(false);
}

void Item::LateUpdate() {
    if (!IsPulled()) {
        // Lying: nothing to do until a pull starts (SetMoving, SetMagnet).
        SetIdle(true);
        return;
    }
    // Once the pull has started the trigger has nothing left to tell, and a pickup flying through
    // the crowd would move its box in the broadphase every step. A physical coin keeps its body's
    // collider, which holds it on the ground.
    if (itemCollider && itemCollider->enabled() && !GetComponent<engine::Rigidbody>()) itemCollider->SetEnabled(false);
    GameController* gc = GameController::Instance();
    engine::Transform* character = gc ? gc->currentCharacter : nullptr;
    if (!character) return;

    const engine::Vec3 a = transform()->position();
    const engine::Vec3 c = character->position();
    // The physics step, not the frame time: the pull advances by the same amount every frame.
    timeMove += engine().time.fixedDeltaTime * (isMagnet_ ? kMagnetPullRate : kPullRate);
    engine::Vec3 target = c;
    if (timeMove < kSwingUntil && !isMagnet_) target = c + character->forward() * kAheadDistance;
    target.y += 1;
    const float t = std::clamp(timeMove, 0.0f, 1.0f);
    transform()->SetPosition(a + (target - a) * t);

    if (glm::distance(a, c) < kCollectDistance) Collect();
}

void Item::Collect() {
    Effect();
    Vanish();
    SetMoving(false);
    if (WaveController* waves = WaveController::Instance()) {
        auto& list = waves->ItemList;
        auto it = std::find_if(list.begin(), list.end(), [this](const engine::Ref<Item>& r) { return r.Get() == this; });
        if (it != list.end()) list.erase(it);
    }
}

void Item::Vanish() { gameObject->SetActive(false); }

}  // namespace game
