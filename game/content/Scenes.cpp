#include "game/content/Scenes.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/content/GalleryScene.h"
#include "game/content/Icons.h"
#include "game/content/MenuScene.h"
#include "game/content/PlayScene.h"
#include "game/content/SoundBank.h"
#include "game/content/StartScreens.h"
#include "game/core/MonoBatchService.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/GameAsset.h"
#include "game/services/VarnoBridge.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/Notification.h"

namespace game::content {

namespace {

void BuildStart(engine::Engine& e) {
    // The batch service must exist before the first batched component starts.
    e.CreateGameObject("MonoBatchService")->AddComponent<MonoBatchService>();
    auto* loader = e.CreateGameObject("GameLoader")->AddComponent<GameLoader>();
    int tips = 0;
    const char* const* tipTexts = LoadingTips(tips);
    loader->tipPool.assign(tipTexts, tipTexts + tips);
    // Where nobody hears the game, the sounds are kept by their lengths only.
    const bool heard = !e.skipUnseenWork || !engine::AudioSystem::Get(e).nullMixer();
    e.CreateGameObject("AudioManager")->AddComponent<AudioManager>()->audioClips =
        heard ? SoundBank::Clips() : SoundBank::SilentClips();
    // The rewarded-video facade lives for the whole process, like the loader.
    e.CreateGameObject("ApplovinBridge")->AddComponent<ApplovinBridge>();
    // The services bridge runs the consent step and then starts the ads; the reminder is moved
    // to eight hours after this start. Both live for the whole process too.
    e.CreateGameObject("VarnoBridge")->AddComponent<VarnoBridge>();
    e.CreateGameObject("Notification")->AddComponent<Notification>();
    if (!GameAsset::CachedInstance()) {
        engine::GameObject* assets = e.CreateGameObject("GameAsset");
        assets->AddComponent<GameAsset>();
        e.DontDestroyOnLoad(assets);
    }
    // Every screen's pictures are drawn into the atlas once, before any screen is built.
    DrawIcons(e);
    BuildSplashScreen(e);
}

void BuildLoading(engine::Engine& e) {
    BuildLoadingSceneScreen(e);
}

}  // namespace

void RegisterScenes(engine::Engine& e) {
    e.scenes.Register("Start", kStartScene, [&e](engine::Scene&) { BuildStart(e); });
    e.scenes.Register("Loading", kLoadingScene, [&e](engine::Scene&) { BuildLoading(e); });
    e.scenes.Register("Menu", kMenuScene, [&e](engine::Scene&) { BuildMenuScene(e); });
    e.scenes.Register("Play", kPlayScene, [&e](engine::Scene&) { BuildPlayScene(e); });
    // Art review and headless checks of every enemy kind (the --gallery option).
    e.scenes.Register("Gallery", kGalleryScene, [&e](engine::Scene&) { BuildGalleryScene(e); });
}

}  // namespace game::content
