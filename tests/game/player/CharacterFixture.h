/*
 * Assembles the scene that the player tests share and hands out pointers to its parts. `Build`
 * creates and links everything, then `Begin` runs the first frame and lifts the pause that this
 * frame brings. Parts or profile values that have to be there at the start go in between the two
 * calls. The pointers are null until `Build` has run, and the fixture doesn't delete what they
 * point to.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/PoolRecords.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/player/CharacterBase.h"
#include "game/player/CharacterBodyCollider.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

namespace playertest {

// The menu with its profile (its abilities worth nothing), and a small run around the real character: the ground, the pools
// of the character's damage numbers, the wave lists, the HUD parts the character drives, a
// camera rig and a stick. `Begin` lets the run start (the character's first card offer pauses
// it) and resumes, as a touch on the stick would.
class CharacterFixture : public testsupport::GameFixture {
protected:
    // The order matters: the menu brings the `GameManager` and its profile, which the next lines
    // use, and the controller comes last because it is linked to the camera and the character.
    void Build() {
        LoadMenu();
        // A profile without bonuses, so the character plays on its base values.
        for (game::Ability& a : game::GameManager::Instance()->playerData.abilities) a.value = 0;
        // The state is static and some tests end with it at `GameOver`, so every build sets it
        // again.
        game::GameManager::gameState = game::GameState::Playing;
        engine::PhysicsWorld::Get(e).SetGravity({0, game::GameController::kRunGravity, 0});
        // Stays open to the end of `Build`, so the links between the parts are set while it still
        // holds.
        engine::Engine::ConstructionScope scope(e);

        auto* poolObj = e.CreateGameObject("ObjectPool");
        pool = poolObj->AddComponent<game::ObjectPool>();
        pool->poolParent = &poolObj->transform;
        pool->ItemsPools = game::content::PlayerItemRecords();
        waves = e.CreateGameObject("WaveController")->AddComponent<game::WaveController>();

        auto* canvas = e.CreateGameObject("UIGamePlay");
        hud = canvas->AddComponent<game::UIGamePlay>();
        // The two panels start closed because tests watch for them to open.
        hud->UICardRewardOb = Panel("UICardReward", canvas, false);
        hud->UIRevive = Panel("UIRevive", canvas, false);
        hud->UILevelPlayer = Panel("UILevelPlayer", canvas, true);
        // These two aren't assigned to the HUD here, yet tests read them as `hud->levelSlider` and
        // `hud->levelTxt`. Keep their names and their parent, as nothing else here ties them to
        // it.
        e.CreateGameObject("LevelSlider", &hud->UILevelPlayer->transform)->AddComponent<engine::Image>();
        e.CreateGameObject("LevelTxt", &hud->UILevelPlayer->transform)->AddComponent<engine::Text>();
        hud->dashTimeTxt = Panel("dashTimeTxt", canvas, false)->AddComponent<engine::Text>();
        hud->DashBlockImg = e.CreateGameObject("DashBlockImg", &canvas->transform)->AddComponent<engine::Image>();

        game::content::BuildArenaGround(e);
        character = game::content::BuildCharacter(e);
        stick = e.CreateGameObject("Joystick")->AddComponent<game::JoystickInput>();

        auto* rig = e.CreateGameObject("CameraRig");
        rig->transform.SetPosition({0, 14, -10});
        camera = rig->AddComponent<game::CameraFollowTarget>();
        auto* cam = e.CreateGameObject("Main Camera", &rig->transform);
        cam->AddComponent<engine::Camera>();
        camera->camTransform = &cam->transform;

        auto* gcObj = e.CreateGameObject("GameController");
        gc = gcObj->AddComponent<game::GameController>();
        gc->mainCamera = camera;
        // The controller and the camera both follow `playerSelf`, the body that moves, while
        // `characterBase` is the component that holds the values.
        gc->currentCharacter = character->playerSelf;
        gc->characterBase = character;
        camera->Target = character->playerSelf;
    }

    void Begin() {
        // The frame has to come first: the offer opens during it, so resuming any earlier would
        // leave the run paused.
        Frames(1);
        hud->ContinuesGame2();
    }

    // The active state is set before the caller adds any component, so a closed panel's parts are
    // added to an object that is already off.
    engine::GameObject* Panel(const char* name, engine::GameObject* parent, bool active) {
        auto* go = e.CreateGameObject(name, &parent->transform);
        go->SetActive(active);
        return go;
    }

    // The controller sits on the character's own object, the moving rigidbody on that of
    // `playerSelf`.
    game::PlayerController* controller() const { return character->GetComponent<game::PlayerController>(); }
    engine::Rigidbody* bodyRb() const { return character->playerSelf->gameObject->GetComponent<engine::Rigidbody>(); }
    // Leaves out the vertical part, so that gravity and small bumps on the ground don't count as
    // running speed.
    engine::Vec3 HorizontalVelocity() const {
        engine::Vec3 v = bodyRb()->velocity();
        return {v.x, 0, v.z};
    }

    game::ObjectPool* pool = nullptr;
    game::WaveController* waves = nullptr;
    game::UIGamePlay* hud = nullptr;
    game::CharacterBase* character = nullptr;
    game::JoystickInput* stick = nullptr;
    game::CameraFollowTarget* camera = nullptr;
    game::GameController* gc = nullptr;
};

}  // namespace playertest
