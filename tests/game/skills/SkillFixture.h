#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/content/ArenaGround.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/PoolRecords.h"
#include "game/content/SkillIcons.h"
#include "game/content/SkillTemplates.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGameData.h"
#include "game/core/MonoBatchService.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/meta/PlayerData.h"
#include "game/player/CharacterBase.h"
#include "game/rewards/UISkillSelected.h"
#include "game/skills/SkillBase.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillPools.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UISetting.h"
#include "game/waves/WaveController.h"

namespace skilltest {

using namespace game;
using engine::GameObject;
using engine::Vec3;

// Counts its firings; the framework tests give it a skill that has no manager of its own.
class ProbeManager : public SkillBase {
public:
    int fired = 0;
    void SpawnSkill() override { ++fired; }
};

// A small arena around the real character with its loadout: the ground, the run's pools (effects,
// damage numbers, pickups), the skill pools and tables, the wave lists and the run's hub, then a
// HUD with the selected-skills panel built after the first frame, so no card offer pauses the run.
// Crits are off (a rate below every roll) unless a test turns them on. Every frame is one physics
// step of 0.02 s. The wave controller holds the enemy lists but plays no timeline.
class SkillFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    explicit SkillFixture(SkillName probeName = SkillName::None) {
        GameManager::gameState = GameState::Playing;
        PlayerData::Context() = {};
        UISetting::IsVibrationOff = true;
        {
            engine::Engine::ConstructionScope scope(e);
            e.CreateGameObject("MonoBatchService")->AddComponent<MonoBatchService>();
            engine::PhysicsWorld::Get(e).SetGravity(Vec3(0, GameController::kRunGravity, 0));
            content::BuildArenaGround(e);

            auto* poolObj = e.CreateGameObject("ObjectPool");
            pool = poolObj->AddComponent<ObjectPool>();
            pool->poolParent = &poolObj->transform;
            pool->ItemsPools = content::DamageNumberRecords();
            for (const auto& r : content::PickupRecords()) pool->ItemsPools.push_back(r);
            for (const auto& r : content::PlayerItemRecords()) pool->ItemsPools.push_back(r);
            pool->FxPools = content::EnemyEffectRecords();
            for (const auto& r : content::EffectRecords()) pool->FxPools.push_back(r);

            waves = e.CreateGameObject("WaveController")->AddComponent<WaveController>();
            // Only its lists: the timeline stays asleep, so no wave spawns into a test.
            waves->SetEnabled(false);
            data = e.CreateGameObject("SkillData")->AddComponent<SkillData>();
            skillPools = content::BuildSkillPools(e);

            auto* hub = e.CreateGameObject("GameController");
            auto* inGame = hub->AddComponent<InGameData>();
            gc = hub->AddComponent<GameController>();
            gc->inGameData = inGame;
            gc->ObjectSpawnParrent = &e.CreateGameObject("ObjectSpawnParrent")->transform;

            character = content::BuildCharacter(e);
            controller = content::AttachSkills(e, character);
            if (probeName != SkillName::None) {
                // The probe stands in for the skill's own manager, which the loadout then leaves alone.
                for (SkillBase* real : controller->skills->gameObject->GetComponentsInChildren<SkillBase>(true))
                    if (real->skillName == probeName) real->skillName = SkillName::None;
                GameObject* go = e.CreateGameObject("Probe", controller->skills);
                probe = go->AddComponent<ProbeManager>();
                probe->skillName = probeName;
            }
            gc->characterBase = character;
            gc->currentCharacter = character->playerSelf;
        }
        Frames(1);
        character->CritRate = -1;
        BuildHud();
    }
    ~SkillFixture() override {
        e.scenes.DestroyAll();
        GameManager::gameState = GameState::Menu;
        e.time.timeScale = 1;
    }

    void BuildHud() {
        GameObject* canvas = engine::UIFactory::CreateCanvas(e, "UIGamePlay");
        hud = canvas->AddComponent<UIGamePlay>();
        content::PaintSkillIcons(e);
        panel = UISkillSelected::Create(e, canvas);
        hud->SkillSlot1 = panel->Content->Find("SkillSlot1");
        hud->PassiveSlot1 = panel->Content->Find("PassiveSlot1");
        hud->SkillSlot2 = UISkillSelected::CreateSlotRow(e, canvas, "SkillSlot2", {0, -800}, false);
        hud->PassiveSlot2 = UISkillSelected::CreateSlotRow(e, canvas, "PassiveSlot2", {0, -900}, false);
    }

    // An enemy of the kind, listed as the wave spawner lists it, too tough to die in a test and,
    // unless `chase`, standing still.
    EnemyBase* Spawn(MonsterType type, const Vec3& at, bool chase = false) {
        GameObject* go = e.Instantiate(*content::EnemyTemplate(type));
        go->transform.SetPosition(at);
        waves->AddEnemyToList(&go->transform);
        auto* enemy = go->GetComponent<EnemyBase>();
        Frames(1);
        enemy->currentHealth = kTough;
        if (!chase && enemy->enemyController) enemy->enemyController->Stop(true);
        return enemy;
    }
    static float Lost(const EnemyBase* enemy) { return kTough - enemy->currentHealth; }

    // The next level record of a skill, taken as the card offer takes it.
    SkillRef Take(SkillName name) {
        auto& list = data->dictSkillExits[name];
        SkillRef next = list.front();
        list.erase(list.begin());
        data->AddSkillAvailable(name, next);
        if (next->level == 5) data->RemoveSkill(name);
        return next;
    }
    // Opens the skill up to `level`, one level after the other.
    SkillRef OpenTo(SkillName name, int level) {
        SkillRef last;
        while (!last || last->level < level) {
            last = Take(name);
            controller->OpenSkill(name, last);
        }
        return last;
    }

    template <class T>
    T* Manager() const {
        return controller->skills->gameObject->GetComponentInChildren<T>(true);
    }
    std::vector<GameObject*> ActiveHits(const std::string& tag) const {
        std::vector<GameObject*> out;
        for (const auto& r : skillPools->poolDictionary[tag])
            if (r && r->activeSelf()) out.push_back(r.Get());
        return out;
    }
    engine::Transform* Slot(engine::Transform* row, int i) const { return row->GetChild(i); }
    static std::string LevelLabel(engine::Transform* slot) {
        engine::Transform* t = slot->Find("LevelTxt");
        return t && t->gameObject->activeSelf() ? t->gameObject->GetComponent<engine::Text>()->text : "";
    }

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    static constexpr float kTough = 1e6f;

    engine::Engine e{5};
    ObjectPool* pool = nullptr;
    WaveController* waves = nullptr;
    SkillData* data = nullptr;
    SkillPools* skillPools = nullptr;
    GameController* gc = nullptr;
    CharacterBase* character = nullptr;
    SkillController* controller = nullptr;
    ProbeManager* probe = nullptr;
    UIGamePlay* hud = nullptr;
    UISkillSelected* panel = nullptr;
};

}  // namespace skilltest
