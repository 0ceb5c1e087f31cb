// The real play scene: the map's name shows on the HUD for the chosen map.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/content/CharacterTemplate.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/ProjectileSkillTemplates.h"
#include "game/content/Scenes.h"
#include "game/content/SkillTemplates.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGamePlay.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class PlaySceneTest : public testsupport::GameFixture {
protected:
    // The play scene of `map`, loaded over the menu as Play does.
    void LoadPlayScene(int map) {
        LoadMenu();
        GameManager::Instance()->SetMap(map);
        GameManager::gameState = GameState::Playing;
        e.scenes.LoadSceneAsync(content::kPlayScene, engine::LoadSceneMode::Additive);
        Frames(2);
    }
};

}  // namespace

TEST_F(PlaySceneTest, TheChosenMapsNameShowsOnTheHud) {
    LoadPlayScene(2);
    UIGamePlay* hud = UIGamePlay::Instance();
    ASSERT_NE(hud, nullptr);
    engine::Transform* name = hud->UIInGame->transform.Find("MapName");
    ASSERT_NE(name, nullptr);
    auto* text = name->gameObject->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Map 2: Mine Arena");
    EXPECT_TRUE(name->gameObject->activeInHierarchy());
}

// A knocked-down enemy's parts meet all that its body's layer meets, apart from the skill hit objects,
// which act on bodies alone; every kind's part bones are on that layer, its root is not.
TEST_F(PlaySceneTest, RagdollPartsMeetWhatTheEnemyMeetsExceptTheSkillHitObjects) {
    LoadPlayScene(1);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    const int enemyLayer = 0;
    for (int hits : {content::kSkillLayer, content::kSnakeLayer}) {
        EXPECT_TRUE(world.GetIgnoreLayerCollision(hits, content::kRagdollLayer));
        EXPECT_FALSE(world.GetIgnoreLayerCollision(hits, enemyLayer));
    }
    for (int layer = 0; layer < 32; ++layer) {
        if (layer == content::kSkillLayer || layer == content::kSnakeLayer) continue;
        const int asEnemy = layer == content::kRagdollLayer ? enemyLayer : layer;
        EXPECT_EQ(world.GetIgnoreLayerCollision(content::kRagdollLayer, layer),
                  world.GetIgnoreLayerCollision(enemyLayer, asEnemy))
            << "layer " << layer;
    }
    for (int kind = static_cast<int>(MonsterType::Farmer); kind <= static_cast<int>(MonsterType::Ninja);
         ++kind) {
        const engine::Template* t = content::EnemyTemplate(static_cast<MonsterType>(kind));
        ASSERT_NE(t, nullptr);
        engine::GameObject* go = e.Instantiate(*t);
        EXPECT_EQ(go->layer(), enemyLayer) << go->name;
        int parts = 0;
        for (engine::Rigidbody* b : go->GetComponentsInChildren<engine::Rigidbody>(true)) {
            if (b->gameObject == go) continue;
            ++parts;
            EXPECT_EQ(b->gameObject->layer(), content::kRagdollLayer) << go->name << " " << b->gameObject->name;
        }
        EXPECT_GT(parts, 0) << go->name;
        e.DestroyImmediate(go);
    }
}

// The hit objects' triggers look for enemies' bodies alone, so the character does not meet their
// layer; the snakes, solid and moving themselves, still shove it, and otherwise meet just what the
// other hit objects meet.
TEST_F(PlaySceneTest, TheCharacterMeetsTheSnakesButNotTheOtherHitObjects) {
    LoadPlayScene(1);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(content::kSkillLayer, content::kPlayerLayer));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(content::kSnakeLayer, content::kPlayerLayer));
    for (int layer = 0; layer < 32; ++layer) {
        if (layer == content::kPlayerLayer) continue;
        const int asSkill = layer == content::kSnakeLayer ? content::kSkillLayer : layer;
        EXPECT_EQ(world.GetIgnoreLayerCollision(content::kSnakeLayer, layer),
                  world.GetIgnoreLayerCollision(content::kSkillLayer, asSkill))
            << "layer " << layer;
    }
    engine::GameObject* snake = e.Instantiate(content::SnakeTemplate());
    EXPECT_EQ(snake->layer(), content::kSnakeLayer);
    e.DestroyImmediate(snake);
}
