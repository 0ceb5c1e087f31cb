#include "game/content/PlayScene.h"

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
    auto* pools = e.CreateGameObject("ObjectPool");
    pools->AddComponent<ObjectPool>()->poolParent = &pools->transform;
    e.CreateGameObject("WaveController")->AddComponent<WaveController>();

    auto* character = e.CreateGameObject("Character");
    auto* characterBase = character->AddComponent<CharacterBase>();

    // The camera rig stays off until the scene loader reports the map ready.
    auto* rig = e.CreateGameObject("CameraRig");
    auto* camera = rig->AddComponent<CameraFollowTarget>();
    camera->camTransform = &e.CreateGameObject("Main Camera", &rig->transform)->transform;
    rig->SetActive(false);

    auto* canvas = e.CreateGameObject("UIGamePlay");
    auto* hud = canvas->AddComponent<UIGamePlay>();
    auto* run = e.CreateGameObject("TimeController");
    auto* tc = run->AddComponent<TimeController>();
    BuildHud(e, canvas, hud, tc);

    auto* controllerObj = e.CreateGameObject("GameController");
    auto* data = controllerObj->AddComponent<InGameData>();
    auto* gc = controllerObj->AddComponent<GameController>();
    gc->mainCamera = camera;
    gc->currentCharacter = &character->transform;
    gc->characterBase = characterBase;
    gc->inGameData = data;
    gc->ObjectSpawnParrent = &e.CreateGameObject("ObjectSpawnParrent")->transform;
}

}  // namespace game::content
