#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class UIAnimCoin;
}

namespace game::content {

// The menu's pages besides home, each a full-screen panel under `canvas` with a title, a back
// button to `home` and its list: abilities to buy, achievements to claim, and the shop's offer.
// The returned page starts hidden; `coins` is the menu's coin burst.
engine::GameObject* BuildAbilityPage(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* home);
engine::GameObject* BuildAchievementPage(engine::Engine& e, engine::GameObject* canvas,
                                         engine::GameObject* home, UIAnimCoin* coins);
engine::GameObject* BuildShopPage(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* home,
                                  UIAnimCoin* coins);

}  // namespace game::content
