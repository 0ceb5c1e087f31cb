/*
 * Runs timed volleys of spears along a line taken from the character's position and facing.
 * Activation starts one coroutine; each volley moves this object onto the character, turns it
 * along the facing, plays the warning and then drops the rows along its own forward axis. With the
 * waits of 1.5, 20 x 0.05, 0.15 and 0.5 s, a volley takes about 3.15 s.
 */
#include "game/waves/SpearEvent.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/enemies/SpearSkill.h"
#include "game/shell/AudioManager.h"

namespace game {

void SpearEvent::OnEnable() {
    StartSkill();
}

void SpearEvent::StartSkill() {
    StartCoroutine(IEMuaGiao());
}

engine::Vec3 SpearEvent::GetPosition() const {
    GameController* gc = GameController::Instance();
    return gc && gc->currentCharacter ? gc->currentCharacter->position() : engine::Vec3(0);
}

engine::Vec3 SpearEvent::GetDir(const engine::Transform& t) const {
    const engine::Vec3 d = GetPosition() - t.position();
    const float len = glm::length(d);
    return len < 0.00001f ? engine::Vec3(0) : d / len;
}

void SpearEvent::SpawnSpear(const engine::Vec3& dir) {
    if (SpearSkill::Drop(dir, kDamage)) ++spearsDropped;
}

engine::Sequence SpearEvent::IEMuaGiao() {
    for (int volley = 0; volley < kVolleys; ++volley) {
        const engine::Vec3 q = GetPosition();
        transform()->SetPosition(q);
        GameController* gc = GameController::Instance();
        engine::Vec3 facing =
            gc && gc->currentCharacter ? gc->currentCharacter->forward() : engine::math::kForward;
        // Only the horizontal facing counts; when nothing is left of it, the rotation of the
        // previous volley stays.
        facing.y = 0;
        if (glm::length(facing) > 0.00001f)
            transform()->SetRotation(engine::math::LookRotation(glm::normalize(facing)));
        if (fxLine) fxLine->Play();
        co_await engine::WaitForSeconds(1.5f);
        for (int i = 0; i < kRows; ++i) {
            // The spread r is drawn anew for each row, so rows are uneven: row 0 is aimed at the
            // start, row 10 between 5 and 10 units out.
            const float r = engine().random.Range(0.5f, 1.0f);
            const engine::Vec3 p = q + r * static_cast<float>(i) * transform()->forward();
            SpawnSpear(p);
            SpawnSpear(p + engine::Vec3(1, 0, 0));
            SpawnSpear(p - engine::Vec3(1, 0, 0));
            co_await engine::WaitForSeconds(0.05f);
        }
        co_await engine::WaitForSeconds(0.15f);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::MuaGiao);
        co_await engine::WaitForSeconds(0.5f);
    }
}

}  // namespace game
