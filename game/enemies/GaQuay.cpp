/*
 * Spins a parent object while placing up to four children on a cross whose radius grows and
 * shrinks. The tween turns the parent, FixedUpdate moves the children locally, and a coroutine
 * re-enables them periodically.
 */
#include "game/enemies/GaQuay.h"

#include "engine/tween/Tweens.h"

namespace game {

void GaQuay::Awake() {
    GaList.clear();
    for (engine::Transform* child : transform()->children()) GaList.push_back(child->gameObject);
}

void GaQuay::Start() {
    Quay();
}

void GaQuay::Quay() {
    // Each half turn carries on from where the last one ended.
    engine::Tweens::LocalRotate(transform(), engine::Vec3(0, -180, 0), kHalfTurnSeconds,
                                engine::RotateMode::LocalAxisAdd)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Incremental);
    StartCoroutine(IEQuay());
}

void GaQuay::SpawnGa(bool isActive) {
    for (engine::GameObject* ga : GaList)
        if (ga) ga->SetActive(isActive);
}

engine::Sequence GaQuay::IEQuay() {
    SpawnGa(true);
    for (;;) {
        co_await engine::WaitForSeconds(timeDelay);
        // Off then on without a wait between, so children still active are re-enabled too.
        SpawnGa(false);
        SpawnGa(true);
    }
}

void GaQuay::FixedUpdate() {
    dis += val;
    // From 1 at 0.01 per step, the radius takes about 400 steps to reach 5, then val flips sign.
    if (dis < kMinRadius || dis > kMaxRadius) val = -val;
    const engine::Vec3 spots[4] = {
        {dis, kHeight, 0}, {-dis, kHeight, 0}, {0, kHeight, dis}, {0, kHeight, -dis}};
    for (size_t i = 0; i < 4 && i < GaList.size(); ++i)
        if (GaList[i]) GaList[i]->transform.SetLocalPosition(spots[i]);
}

}  // namespace game
