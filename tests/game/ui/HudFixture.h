#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/HudLayout.h"
#include "game/content/PassiveSetup.h"
#include "game/content/SkillTemplates.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/ObjectPool.h"
#include "game/core/TimeController.h"
#include "game/player/CharacterBase.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/UICardReward.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIGamePlay.h"
#include "support/GameFixture.h"

namespace hudtest {

// The menu with a profile without bonuses, and a run with the real HUD, character, loadout and
// passives around it: what the run's scene holds for the HUD and the card offer, without the
// timeline and its enemies.
// `Build` stops with the run's first card offer dealt and open, as the character's start leaves
// it; the interface is laid out on a 1080 x 1920 screen (the portrait reference).
class HudFixture : public testsupport::GameFixture {
protected:
    void Build() {
        LoadMenu();
        for (game::Ability& a : game::GameManager::Instance()->playerData.abilities) a.value = 0;
        game::GameManager::gameState = game::GameState::Playing;
        engine::UISystem::Get(e).drawingEnabled = false;
        engine::UISystem::Get(e).drawList().screenSize = {1080, 1920};
        engine::PhysicsWorld::Get(e).SetGravity({0, game::GameController::kRunGravity, 0});
        {
            engine::Engine::ConstructionScope scope(e);
            auto* poolObj = e.CreateGameObject("ObjectPool");
            pool = poolObj->AddComponent<game::ObjectPool>();
            pool->poolParent = &poolObj->transform;
            data = e.CreateGameObject("SkillData")->AddComponent<game::SkillData>();
            game::content::BuildSkillPools(e);
            game::content::BuildArenaGround(e);
            tc = e.CreateGameObject("TimeController")->AddComponent<game::TimeController>();

            character = game::content::BuildCharacter(e);
            skills = game::content::AttachSkills(e, character);
            game::content::AttachPassives(e, character);

            auto* rig = e.CreateGameObject("CameraRig");
            camera = rig->AddComponent<game::CameraFollowTarget>();
            auto* cam = e.CreateGameObject("Main Camera", &rig->transform);
            cam->AddComponent<engine::Camera>();
            camera->camTransform = &cam->transform;
            camera->Target = character->playerSelf;

            hud = game::content::BuildHud(e, tc, camera);
            cards = hud->UICardRewardScript;

            auto* gcObj = e.CreateGameObject("GameController");
            runData = gcObj->AddComponent<game::InGameData>();
            gc = gcObj->AddComponent<game::GameController>();
            gc->mainCamera = camera;
            gc->currentCharacter = character->playerSelf;
            gc->characterBase = character;
            gc->inGameData = runData;
        }
        Frames(1);
    }

    // Picks a card as a tap does and lets the panel close (0.65 s of real time).
    void Pick(int position) {
        cards->OnCardClick(cards->Card(position));
        Seconds(0.7);
    }
    // The kinds of the three cards on show.
    std::vector<game::CardItem::Kind> Kinds() const {
        std::vector<game::CardItem::Kind> out;
        for (int i = 0; i < 3; ++i) out.push_back(cards->Card(i)->kind);
        return out;
    }

public:
    // Takes every level of a skill up to `level` as a chest would, without the offer.
    void Own(game::SkillName name, int level) {
        auto& levels = data->dictSkillExits[name];
        game::SkillRef last;
        while (!levels.empty() && levels.front()->level <= level) {
            last = levels.front();
            levels.erase(levels.begin());
        }
        if (last) data->AddSkillAvailable(name, last);
        if (level >= 5) data->RemoveSkill(name);
    }
    void Own(game::PassiveName name, int level) {
        auto& levels = data->dictPassiveExits[name];
        game::PassiveRef last;
        while (!levels.empty() && levels.front()->level <= level) {
            last = levels.front();
            levels.erase(levels.begin());
        }
        if (last) data->AddPassiveAvailable(name, last);
        if (level >= 5) data->RemovePassive(name);
    }

protected:
    game::ObjectPool* pool = nullptr;
    game::SkillData* data = nullptr;
    game::TimeController* tc = nullptr;
    game::CharacterBase* character = nullptr;
    game::SkillController* skills = nullptr;
    game::CameraFollowTarget* camera = nullptr;
    game::UIGamePlay* hud = nullptr;
    game::UICardReward* cards = nullptr;
    game::InGameData* runData = nullptr;
    game::GameController* gc = nullptr;
};

}  // namespace hudtest
