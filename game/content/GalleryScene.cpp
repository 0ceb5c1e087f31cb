/*
 * Builds a complete fight scene by hand, in which every enemy and boss is placed directly instead
 * of arriving through waves. Gravity, ground, light, pools and the wave controller come first,
 * then the character, because the camera and the GameController hub are both wired to the
 * character's body. The two rings come last: each loop turns an index into an angle, places an
 * instance facing the centre, hangs a name label on it and enters it in the wave controller's
 * list. A template or instance that is null is skipped, leaving a gap in its ring.
 */
#include "game/content/GalleryScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WorldText.h"
#include "game/content/ArenaGround.h"
#include "game/content/BossTemplates.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/PoolRecords.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/core/MonoBatchService.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/StandStill.h"
#include "game/player/CharacterBase.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerController.h"
#include "game/waves/WaveController.h"

namespace game::content {

void BuildGalleryScene(engine::Engine& e) {
    // Normally the start scene's; the gallery can also run on its own.
    if (!MonoBatchService::instance) e.CreateGameObject("MonoBatchService")->AddComponent<MonoBatchService>();
    // Gravity is set on the engine's shared physics world, so it applies to everything simulated
    // there, not just to the gallery's own objects.
    engine::PhysicsWorld::Get(e).SetGravity(engine::Vec3(0, GameController::kRunGravity, 0));
    BuildArenaGround(e);
    auto* sun = e.CreateGameObject("Sun");
    sun->transform.SetEulerAngles(engine::Vec3(50, 30, 0));
    sun->AddComponent<engine::Light>();

    auto* pools = e.CreateGameObject("ObjectPool");
    auto* pool = pools->AddComponent<ObjectPool>();
    pool->poolParent = &pools->transform;
    // This has to run before the clear below, otherwise the enemy records it writes would stay in
    // the list.
    FillPoolRecords(*pool);
    // The ring's enemies are made here, not pooled: the gallery needs no spare crowds.
    pool->EnemyPools.clear();

    // The controller is needed even with its timeline off, since both rings register their members
    // in its enemy list further down.
    auto* waves = e.CreateGameObject("WaveController")->AddComponent<WaveController>();
    // The gallery's enemies are placed by hand; no timeline runs here.
    waves->playTimeline = false;

    e.CreateGameObject("Joystick")->AddComponent<JoystickInput>();
    CharacterBase* character = BuildCharacter(e);
    // The camera and the hub track the named body child; if there is none they fall back to the
    // character's root. Without a character, body stays null and is passed on as null.
    engine::Transform* body = character ? character->transform()->Find(PlayerController::kBodyName) : nullptr;
    if (!body && character) body = character->transform();

    // High enough to keep the whole ring in view on an upright phone screen.
    auto* rig = e.CreateGameObject("CameraRig");
    rig->transform.SetPosition(engine::Vec3(0, 40, -22));
    auto* follow = rig->AddComponent<CameraFollowTarget>();
    auto* cam = e.CreateGameObject("Main Camera", &rig->transform);
    // The view direction is the rig's position negated, (0, -40, 22) from (0, 40, -22), so the
    // camera looks straight at the ring's centre. Change both vectors together or the ring drifts
    // out of the middle.
    cam->transform.SetRotation(engine::math::LookRotation(glm::normalize(engine::Vec3(0, -40, 22))));
    follow->cam = cam->AddComponent<engine::Camera>();
    follow->cam->fieldOfView = 45;
    follow->camTransform = &cam->transform;
    follow->Target = body;

    auto* hub = e.CreateGameObject("GameController");
    auto* data = hub->AddComponent<InGameData>();
    auto* gc = hub->AddComponent<GameController>();
    gc->mainCamera = follow;
    gc->currentCharacter = body;
    gc->characterBase = character;
    gc->inGameData = data;
    gc->ObjectSpawnParrent = &e.CreateGameObject("ObjectSpawnParrent")->transform;

    // Farmer first, then around in MonsterType order; every enemy faces the character.
    const int kinds = kMonsterTypeCount - 1;
    // Index 0 is left out, so kinds is one less than the count and i - 1 starts the ring at angle
    // 0, which is (0, 0, 12). The angle depends on i, not on how many were placed, so a skipped
    // kind doesn't shift the others.
    for (int i = 1; i < kMonsterTypeCount; ++i) {
        const MonsterType type = static_cast<MonsterType>(i);
        const engine::Template* templ = EnemyTemplate(type);
        if (!templ) continue;
        engine::GameObject* enemy = e.Instantiate(*templ);
        if (!enemy) continue;
        const float a = 2 * engine::math::kPi * static_cast<float>(i - 1) / static_cast<float>(kinds);
        const engine::Vec3 at(std::sin(a) * kGalleryRadius, 0, std::cos(a) * kGalleryRadius);
        enemy->transform.SetPosition(at);
        enemy->transform.SetRotation(engine::math::LookRotation(-glm::normalize(at)));
        // The label is a child of the enemy's root, so it follows the enemy wherever it goes.
        auto* label = e.CreateGameObject("Label", &enemy->transform);
        label->transform.SetLocalPosition(engine::Vec3(0, 3.1f, 0));
        auto* text = label->AddComponent<engine::WorldText>();
        text->text = MonsterTypeName(type);
        text->size = 0.45f;
        waves->AddEnemyToList(&enemy->transform);
    }

    // The bosses stand idle in a wider ring, each facing the character under its name.
    waves->Bosses = BossTemplates();
    const size_t bosses = waves->Bosses.size();
    for (size_t i = 0; i < bosses; ++i) {
        const engine::Template* templ = waves->Bosses[i];
        engine::GameObject* boss = templ ? e.Instantiate(*templ) : nullptr;
        if (!boss) continue;
        // The added half step keeps a boss off angle 0: with four bosses they would stand at 45,
        // 135, 225 and 315 degrees.
        const float a = 2 * engine::math::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(bosses);
        const engine::Vec3 at(std::sin(a) * kGalleryBossRadius, 0, std::cos(a) * kGalleryBossRadius);
        boss->transform.SetPosition(at);
        boss->transform.SetRotation(engine::math::LookRotation(-glm::normalize(at)));
        boss->AddComponent<StandStill>();
        auto* label = e.CreateGameObject("Label", &boss->transform);
        label->transform.SetLocalPosition(engine::Vec3(0, 5, 0));
        auto* text = label->AddComponent<engine::WorldText>();
        text->text = templ->name;
        text->size = 0.6f;
        waves->AddEnemyToList(&boss->transform);
    }
}

}  // namespace game::content
