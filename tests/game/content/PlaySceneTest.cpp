// The real play scene: the map's name shows on the HUD for the chosen map.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGamePlay.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class PlaySceneTest : public testsupport::GameFixture {};

}  // namespace

TEST_F(PlaySceneTest, TheChosenMapsNameShowsOnTheHud) {
    LoadMenu();
    GameManager::Instance()->SetMap(2);
    GameManager::gameState = GameState::Playing;
    e.scenes.LoadSceneAsync(content::kPlayScene, engine::LoadSceneMode::Additive);
    Frames(2);
    UIGamePlay* hud = UIGamePlay::Instance();
    ASSERT_NE(hud, nullptr);
    engine::Transform* name = hud->UIInGame->transform.Find("MapName");
    ASSERT_NE(name, nullptr);
    auto* text = name->gameObject->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Map 2: Mine Arena");
    EXPECT_TRUE(name->gameObject->activeInHierarchy());
}
