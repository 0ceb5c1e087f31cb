#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class UIShowSkin;
}

namespace game::content {

// The character as the menu shows it: the peasant's look without anything that plays (no stats,
// bodies, colliders or animator), the parts it wears for its skills (UIShowSkin, hidden until a
// run owns the skill), and the preview's own camera, far from where runs are played.
//   CharacterPreview   the root: switched on only while the page that shows it is up
//     Peasant_model    the model the preview turns (UIShowSkin)
//     PreviewCamera    looks at the model's front
struct CharacterPreview {
    engine::GameObject* root = nullptr;
    engine::Transform* model = nullptr;
    UIShowSkin* skin = nullptr;
};

CharacterPreview BuildCharacterPreview(engine::Engine& e);

}  // namespace game::content
