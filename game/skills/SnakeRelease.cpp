/*
 * Runs one snake from release to retirement. StartSkill clears the bite count and starts IESteer,
 * which keeps turning the transform; FixedUpdate moves along whatever direction it faces, and
 * ColliderEnemy counts bites until the snake switches itself off. StartSkill belongs after the
 * switch-on, because OnEnable clears the steering handle and a sequence started earlier could no
 * longer be stopped through it.
 */
#include "game/skills/SnakeRelease.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"
#include "game/skills/M_SnakeRelease.h"

namespace game {

void SnakeRelease::OnEnable() {
    // Whatever ran on the last life ended when it switched off.
    corSteer = {};
    steps_ = 0;
}

void SnakeRelease::StartSkill() {
    countCollide = 0;
    newRotate = {1, 0, 0};
    steps_ = 0;
    if (corSteer) StopCoroutine(corSteer);
    corSteer = StartCoroutine(IESteer());
}

engine::Sequence SnakeRelease::IESteer() {
    while (true) {
        // Waiting comes first, so a new snake crawls straight ahead for its first second.
        co_await engine::WaitForSeconds(kSteerSeconds);
        GameController* gc = GameController::Instance();
        if (!gc) continue;
        const engine::Vec3 point = gc->GetPosAroundPlayer(kSteerDistance);
        engine::Vec3 flat = point;
        // Taking the snake's own height keeps the turn level, so it doesn't pitch into the ground
        // or the air.
        flat.y = transform()->position().y;
        engine::Tweens::LookAt(transform(), flat, kSteerSeconds);
    }
}

void SnakeRelease::FixedUpdate() {
    const float dt = engine().time.fixedDeltaTime;
    // It goes where it crawls, whatever it was shoved by in the last step.
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity(engine::Vec3(0));
        rb->SetAngularVelocity(engine::Vec3(0));
    }
    transform()->SetPosition(transform()->position() + transform()->forward() * speed * dt);
    ++steps_;
    if (headOb)
        headOb->SetLocalEulerAngles(
            {newRotate.x, newRotate.y, newRotate.z - kHeadSpin * static_cast<float>(steps_)});
}

void SnakeRelease::ColliderEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
    ++countCollide;
    ForceFunction(enemy, kKnockBack);
    const engine::Vec3 p = transform()->position();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(p.x, p.y + kFxHeight, p.z, kBiteFx);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Snake);
    if (countCollide >= kBitesToRetire) {
        // A turn may still be under way, so it is ended before the switch-off. SnakeGone comes
        // last, when the snake is already inactive.
        engine::Tweens::Kill(transform());
        gameObject->SetActive(false);
        if (m_SnakeRelease) m_SnakeRelease->SnakeGone();
    }
}

}  // namespace game
