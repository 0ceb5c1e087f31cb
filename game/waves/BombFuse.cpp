/*
 * Plays the bomb's whole end as one coroutine, started each time the object is enabled.
 */
#include "game/waves/BombFuse.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"

namespace game {

void BombFuse::OnEnable() {
    StartCoroutine(IEFuse());
}

engine::Sequence BombFuse::IEFuse() {
    co_await engine::WaitForSeconds(fuse);
    // Read after the wait, so the burst appears where the flight ended.
    const engine::Vec3 p = transform()->position();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(p.x, p.y, p.z, fxTag);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(shakeSeconds, shakeAmount);
    // Only the meshes are switched off, inactive children's included; the object itself stays
    // active for `linger` seconds.
    for (engine::MeshRenderer* mesh : gameObject->GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->SetEnabled(false);
    engine().Destroy(gameObject, linger);
}

}  // namespace game
