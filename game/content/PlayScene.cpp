#include "game/content/PlayScene.h"

#include "engine/ui/ImageTweens.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/tween/Tweens.h"
#include "game/content/ArenaBorder.h"
#include "game/content/ArenaGround.h"
#include "game/content/BossTemplates.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/HazardTemplates.h"
#include "game/content/HudLayout.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/PassiveSetup.h"
#include "game/content/PickupTemplates.h"
#include "game/content/PoolRecords.h"
#include "game/content/SkillIcons.h"
#include "game/content/SkillTemplates.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/DecoMap.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/core/showFPS.h"
#include "engine/ui/UIFactory.h"
#include "game/player/CharacterBase.h"
#include "game/shell/LoadingSteps.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/SpawnEventWave.h"
#include "game/waves/WaveController.h"

namespace game::content {

namespace {

CameraFollowTarget* BuildCameraRig(engine::Engine& e, CharacterBase* character) {
    // The rig looks down at the character from behind; it stays off until the scene loader
    // reports the map ready.
    auto* rig = e.CreateGameObject("CameraRig");
    rig->transform.SetPosition({0, 12, -8.5f});
    auto* camera = rig->AddComponent<CameraFollowTarget>();
    auto* camObj = e.CreateGameObject("Main Camera", &rig->transform);
    camObj->transform.SetLocalEulerAngles({52, 0, 0});
    camera->camTransform = &camObj->transform;
    camera->cam = camObj->AddComponent<engine::Camera>();
    camera->cam->fieldOfView = 45;
    camera->postProcessing = camObj->AddComponent<engine::PostEffect>();
    camera->Target = character->playerSelf;
    rig->SetActive(false);
    return camera;
}

}  // namespace

void AddPlaySceneSteps(engine::Engine& e, LoadingSteps& steps) {
    engine::Renderer* renderer = e.FindSystem<engine::Renderer>();
    // Every pipeline the frames draw with is built ahead (a software rasteriser builds one's
    // code at its first draw, 40 to 110 ms each): on a worker thread in a second context, which
    // the renderer takes over once it is done (after the textures below), or else here, one a
    // frame, where there is no second context.
    if (renderer)
        steps.AddAlone("pipeline worker", [&steps, renderer] {
            if (renderer->StartBackgroundWarmUp()) return;
            for (int i = 0; i < renderer->warmUpSteps(); ++i)
                steps.AddAlone("pipeline", [renderer, i] { renderer->WarmUp(i); });
        });
    // The physics world is the engine's for the whole process; making it (its contact pools)
    // costs a first run several milliseconds, and an empty world steps as if it were not there.
    steps.AddAlone("physics world", [&e] { engine::PhysicsWorld::Get(e); });
    for (int i = 0; i < SkillIconCount(); ++i)
        steps.Add("skill icon", [&e, i] { PaintMissingSkillIcon(e, i); });
    if (!renderer) return;
    // Pictures painted so far (the icons above among them) go to the GPU a step for a texture's
    // pixels and one for its mipmaps (each about half of a 1024 x 1024 atlas page's 20 ms).
    steps.Add("textures", [&e, &steps, renderer] {
        const size_t count = engine::TextureStore::Get(e).count();
        for (size_t i = 0; i < count; ++i) {
            const auto id = static_cast<engine::TextureId>(i);
            steps.AddAlone("texture pixels", [renderer, id] { renderer->UploadTexturePixels(id); });
            steps.AddAlone("texture mipmaps", [renderer, id] { renderer->UploadTexture(id); });
        }
        steps.AddWhenReady(
            "pipelines", [renderer] { return renderer->backgroundWarmUpDone(); },
            [renderer] { renderer->FinishBackgroundWarmUp(); });
    });
}

void BuildPlayScene(engine::Engine& e) {
    const int map = GameManager::Instance() ? GameManager::Instance()->currentMap : 1;
    engine::PhysicsWorld::Get(e).SetGravity({0, GameController::kRunGravity, 0});
    PaintMissingSkillIcons(e);

    auto* pools = e.CreateGameObject("ObjectPool");
    auto* pool = pools->AddComponent<ObjectPool>();
    pool->poolParent = &pools->transform;
    FillPoolRecords(*pool, map);
    SetupFallenLayer(e);
    SetupItemLayer(e);
    BuildSkillPools(e);
    // The card offer draws from the tables from the character's first frame on.
    e.CreateGameObject("SkillData")->AddComponent<SkillData>();
    auto* waves = e.CreateGameObject("WaveController")->AddComponent<WaveController>();
    waves->Gem = &GemXpTemplate();
    waves->CoinPhysic = &CoinPhysicTemplate();
    waves->Coin100Physic = &Coin100PhysicTemplate();
    waves->Bosses = BossTemplates();
    waves->spawnEvent = waves->gameObject->AddComponent<SpawnEventWave>();
    SetEventTemplates(*waves->spawnEvent);

    DecoMap* deco = BuildArena(e);
    waves->Borders = BuildArenaBorders(e);
    auto* sun = e.CreateGameObject("Sun");
    sun->transform.SetEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();

    CharacterBase* characterBase = BuildCharacter(e);
    AttachSkills(e, characterBase);
    AttachPassives(e, characterBase);
    CameraFollowTarget* camera = BuildCameraRig(e, characterBase);

    auto* tc = e.CreateGameObject("TimeController")->AddComponent<TimeController>();
    UIGamePlay* hud = BuildHud(e, tc, camera);
    // A small frame-rate readout in the top-left corner, under the gold panel.
    if (hud && hud->UIInGame) {
        engine::Text* fps = engine::UIFactory::CreateText(e, "fpsText", hud->UIInGame, {134, -250}, {220, 50}, "",
                                                         30, engine::TextAnchor::MiddleLeft,
                                                         engine::Color(1, 1, 1, 0.7f), {0, 1});
        e.CreateGameObject("showFPS")->AddComponent<showFPS>()->fpsText = fps;
    }
    // The map's name, under the timeline bar; the decoration writes it when the scene wakes.
    if (hud && hud->UIInGame && deco) {
        deco->mapNameTxt = engine::UIFactory::CreateText(e, "MapName", hud->UIInGame, {0, -156}, {640, 50},
                                                         "", 34, engine::TextAnchor::MiddleCenter,
                                                         engine::Color(1, 1, 1, 0.85f), {0.5f, 1});
        // A title for the run's first seconds of play; it fades before the first boss bar needs
        // the place under the timeline.
        engine::ImageTweens::Fade(deco->mapNameTxt, 0, 1.5f)->SetDelay(8);
    }

    // Created last: its creation hands the character to the card offer.
    auto* controllerObj = e.CreateGameObject("GameController");
    auto* data = controllerObj->AddComponent<InGameData>();
    auto* gc = controllerObj->AddComponent<GameController>();
    gc->mainCamera = camera;
    gc->currentCharacter = characterBase->playerSelf;
    gc->characterBase = characterBase;
    gc->inGameData = data;
    gc->ObjectSpawnParrent = &e.CreateGameObject("ObjectSpawnParrent")->transform;
}

}  // namespace game::content
