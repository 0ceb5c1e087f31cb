#include "app/GameApp.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/shell/GameLoader.h"

namespace app {

int RunGame(const Options& o) {
    if (!o.dataDir.empty())
        engine::Storage::SetDataFolder(o.dataDir);
    else
        engine::Storage::SetDataFolder(engine::Storage::DefaultDataFolder());
    if (!engine::Storage::EnsureFolder(engine::Storage::DataFolder())) {
        std::fprintf(stderr, "swarmbreak: cannot use the data folder %s\n", engine::Storage::DataFolder().c_str());
        return 1;
    }
    engine::Preferences::Reload();
    engine::Log::OpenFile(engine::Storage::DataFolder() + "/swarmbreak.log");
    engine::Log::Info("Swarmbreak starting; data folder " + engine::Storage::DataFolder());

    engine::Engine e(o.seed);
    game::content::RegisterScenes(e);
    game::GameLoader::skipIntro = o.skipIntro;
    e.scenes.LoadSceneAsync(game::content::kStartScene);

    // Headless, the clock advances a fixed 1/60 s per frame, as fast as the machine allows.
    const float dt = o.speed / 60.0f;
    bool mapApplied = false;
    while (!e.quitRequested()) {
        if (o.maxSeconds && e.time.unscaledTime + 1e-9 >= *o.maxSeconds) break;
        e.Step(dt);
        if (!mapApplied) {
            if (game::GameManager* gm = game::GameManager::CachedInstance()) {
                gm->SetMap(o.map);
                mapApplied = true;
            }
        }
    }
    engine::Log::Info("Swarmbreak stopping after " + std::to_string(e.time.unscaledTime) + " s");
    engine::Log::CloseFile();
    return 0;
}

}  // namespace app
