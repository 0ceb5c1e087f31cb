#include "game/skills/M_BouncingBall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/skills/BouncingBall.h"
#include "game/skills/SkillPools.h"

namespace game {

void M_BouncingBall::Start() {
    SkillBase::Start();
    if (SkillOb) SkillOb->gameObject->SetActive(false);
}

void M_BouncingBall::SpawnSkill() {
    SkillPools* pools = SkillPools::Instance();
    if (!pools) return;
    // The pool hands the ball out switched on; its speed is cleared first, as a ball just taken
    // may still carry the last throw's.
    engine::GameObject* go = pools->SpawnFromPool(kPoolKey);
    if (!go) return;
    auto* ball = go->GetComponent<BouncingBall>();
    if (ball && ball->rb) {
        ball->rb->SetVelocity(engine::Vec3(0));
        ball->rb->SetAngularVelocity(engine::Vec3(0));
    }
    GetInfo(&go->transform);
    go->transform.SetPosition(transform()->position() + engine::Vec3(0, kStartHeight, 0));
    if (!ball) return;
    ball->countBounce = Info ? Info->quantity : 0;
    ball->StartSkill();
}

}  // namespace game
