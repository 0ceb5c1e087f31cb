#include "game/content/PlayScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/PoolRecords.h"
#include "game/core/DecoMap.h"
#include "game/core/GameManager.h"

#include "engine/core/Engine.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"
#include "game/core/InGameData.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/player/CharacterBase.h"
#include "game/rewards/UICardReward.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace game::content {

namespace {

engine::GameObject* Panel(engine::Engine& e, const char* name, engine::Transform* parent, bool active = true) {
    auto* go = e.CreateGameObject(name, parent);
    go->SetActive(active);
    return go;
}

void BuildHud(engine::Engine& e, engine::GameObject* canvas, UIGamePlay* hud, TimeController* tc) {
    auto* inGame = Panel(e, "UIInGame", &canvas->transform);
    hud->UIInGame = inGame;
    hud->UICoin = Panel(e, "UICoin", &inGame->transform);
    hud->cointTxt = e.CreateGameObject("cointTxt", &hud->UICoin->transform)->AddComponent<engine::Text>();
    hud->HPBoss = Panel(e, "HPBoss", &inGame->transform, false);
    hud->HpBossImg = e.CreateGameObject("HpBossImg", &hud->HPBoss->transform)->AddComponent<engine::Image>();
    hud->HpBossImg->type = engine::Image::Type::Filled;
    hud->nameBoss = e.CreateGameObject("nameBoss", &hud->HPBoss->transform)->AddComponent<engine::Text>();

    tc->TimeLineObj = Panel(e, "TimeLine", &inGame->transform);
    tc->TimeLineImg = e.CreateGameObject("TimeLineImg", &tc->TimeLineObj->transform)->AddComponent<engine::Image>();
    tc->TimeLineImg->type = engine::Image::Type::Filled;
    tc->TimeLineImg->fillAmount = 0;
    tc->GoldenTimeTxt = e.CreateGameObject("GoldenTimeTxt", &inGame->transform)->AddComponent<engine::Text>();
    tc->WarningOb = Panel(e, "Warning", &inGame->transform, false);

    auto* endGame = Panel(e, "UIEndGame", &canvas->transform, false);
    hud->UIGameOver = endGame;
    hud->UIEndGameScript = endGame->AddComponent<UIEndGame>();
    auto* cards = Panel(e, "UICardReward", &canvas->transform, false);
    cards->AddComponent<UICardReward>();
    hud->UIObs = {inGame, endGame, cards};
}

}  // namespace

void BuildPlayScene(engine::Engine& e) {
    const int map = GameManager::Instance() ? GameManager::Instance()->currentMap : 1;
    engine::PhysicsWorld::Get(e).SetGravity({0, GameController::kRunGravity, 0});

    auto* pools = e.CreateGameObject("ObjectPool");
    auto* pool = pools->AddComponent<ObjectPool>();
    pool->poolParent = &pools->transform;
    FillPoolRecords(*pool, map);
    e.CreateGameObject("WaveController")->AddComponent<WaveController>();

    BuildArena(e);
    auto* sun = e.CreateGameObject("Sun");
    sun->transform.SetEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();

    CharacterBase* characterBase = BuildCharacter(e);

    // The camera rig looks down at the character from behind; it stays off until the scene loader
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
    camera->Target = characterBase->playerSelf;
    rig->SetActive(false);

    auto* canvas = e.CreateGameObject("UIGamePlay");
    auto* hud = canvas->AddComponent<UIGamePlay>();
    auto* run = e.CreateGameObject("TimeController");
    auto* tc = run->AddComponent<TimeController>();
    BuildHud(e, canvas, hud, tc);
    hud->cameraFollow = camera;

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
