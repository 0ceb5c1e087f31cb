// A run nobody watches leaves out work whose only reader is the picture (the tumble of the dead,
// the spin of the pickups lying about).
// That must not change how the run plays: a seeded run with the shortcut and one without give the
// same report and the same digest of where everything stands, frame for frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunDigest.h"
#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterBase.h"
#include "game/shell/GameLoader.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIMenu.h"
#include "support/SkillLoadout.h"
#include "support/TempDataFolder.h"

namespace {

struct Outcome {
    std::string report;
    uint64_t digest = 0;
    std::vector<uint64_t> digests;  // every ten game seconds, to say where a drift began
    int kills = 0;
};

// Map 2 from its third wave, the autopilot at the stick and the character invulnerable, for
// `seconds` of the unscaled clock.
Outcome PlaySeeded(bool skipUnseenWork, double seconds) {
    testsupport::TempDataFolder folder;
    engine::Log::SetQuiet(true);
    Outcome out;
    engine::Engine e(11);
    e.skipUnseenWork = skipUnseenWork;
    engine::UISystem::Get(e).drawingEnabled = false;
    engine::UISystem::Get(e).drawList().screenSize = {1080, 1920};
    app::Autopilot pilot(e);
    app::RunReport report;
    report.map = 2;
    game::content::RegisterScenes(e);
    game::GameLoader::skipIntro = true;
    e.scenes.LoadSceneAsync(game::content::kStartScene);
    bool started = false, loaded = false;
    double nextDigest = 10;
    while (e.time.unscaledTime < seconds && !report.runOver()) {
        e.Step(1.0f / 60);
        if (!started) {
            game::GameManager* gm = game::GameManager::CachedInstance();
            game::UIMenu* menu = game::UIMenu::CachedInstance();
            if (gm && menu && e.scenes.GetSceneByName("Menu")) {
                gm->SetMap(2);
                gm->startWave = 2;
                menu->PlayBtn();
                started = true;
            }
        }
        game::GameController* gc = game::GameController::CachedInstance();
        if (started && gc && gc->characterBase) {
            gc->characterBase->invulnerable = true;
            if (!loaded) {
                testsupport::TakeEverySkill(gc->characterBase);
                loaded = true;
            }
        }
        pilot.Tick();
        report.Observe(e);
        if (report.gameSeconds >= nextDigest) {
            out.digests.push_back(app::RunDigest::Of(e).hash);
            nextDigest += 10;
        }
    }
    auto j = nlohmann::ordered_json::parse(report.ToJson());
    j.erase("wallSeconds");
    out.report = j.dump();
    out.digest = app::RunDigest::Of(e).hash;
    out.kills = report.kills;
    e.scenes.DestroyAll();
    return out;
}

}  // namespace

TEST(UnseenWork, LeavingOutWhatOnlyThePictureShowsChangesNothingARunReads) {
    const Outcome full = PlaySeeded(false, 60);
    const Outcome lean = PlaySeeded(true, 60);
    ASSERT_GT(full.kills, 100);  // enough deaths that the fallen lie about in numbers
    EXPECT_EQ(lean.digests, full.digests);
    EXPECT_EQ(lean.digest, full.digest);
    EXPECT_EQ(lean.report, full.report);
}
