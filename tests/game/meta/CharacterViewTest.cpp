// The character model between runs: the parts it wears for the run's skills (shown by name
// inclusion, never hidden again) and the preview that turns under a resting finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/content/CharacterPreview.h"
#include "game/meta/UIRotateCharacterView.h"
#include "game/meta/UIShowSkin.h"
#include "game/skills/SkillData.h"
#include "game/ui/UIMenu.h"
#include "support/GameFixture.h"

namespace {

using game::SkillName;

class CharacterViewTest : public testsupport::GameFixture {
protected:
    // The model's turn about the up axis, in degrees, from its forward.
    static float Yaw(engine::Transform* t) {
        const engine::Vec3 f = t->forward();
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }
    static float Turned(float from, float to) {
        float d = to - from;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        return d;
    }
    std::vector<std::string> Shown(const game::UIShowSkin& skin) {
        std::vector<std::string> names;
        for (engine::Transform* part : skin.Skins)
            if (part->gameObject->activeSelf()) names.push_back(part->gameObject->name);
        return names;
    }
};

TEST_F(CharacterViewTest, PartsShowForTheOwnedSkillsByNameAndAreNeverHiddenAgain) {
    game::content::CharacterPreview preview = game::content::BuildCharacterPreview(e);
    ASSERT_NE(preview.skin, nullptr);
    game::UIShowSkin& skin = *preview.skin;
    EXPECT_EQ(skin.Skins.size(), 10u);
    // Made hidden: every part starts off, even while the model is up.
    preview.root->SetActive(true);
    EXPECT_TRUE(Shown(skin).empty());
    preview.root->SetActive(false);

    auto* data = e.CreateGameObject("SkillData")->AddComponent<game::SkillData>();
    struct Case {
        std::vector<SkillName> owned;
        std::vector<std::string> shown;  // in the order of Skins, the union so far
    };
    const Case cases[] = {
        {{SkillName::Shuriken, SkillName::Nova}, {"Shuriken", "Nova"}},
        // "Blade" is inside WhirlingBlade too; "Whirling" only there.
        {{SkillName::WhirlingBlade}, {"Blade", "Shuriken", "Nova", "Whirling"}},
        // Nothing owned any more: what was shown stays.
        {{}, {"Blade", "Shuriken", "Nova", "Whirling"}},
        {{SkillName::RockFlyAround, SkillName::FootFire},
         {"Blade", "Shuriken", "Nova", "Rock", "Whirling", "FootFire"}},
    };
    for (const Case& c : cases) {
        data->dictSkillAvailable.clear();
        for (SkillName name : c.owned) data->AddSkillAvailable(name, nullptr);
        preview.root->SetActive(true);  // the page showing it comes up
        EXPECT_EQ(Shown(skin), c.shown);
        preview.root->SetActive(false);
    }
}

TEST_F(CharacterViewTest, ARestingFingerTurnsTheModelThreeDegreesAFrameAndADragRightTurnsItBack) {
    engine::GameObject* canvas = engine::UIFactory::CreateCanvas(e, "Canvas");
    engine::Image* area = engine::UIFactory::CreateImage(e, "CharacterView", canvas, {0, 0}, {600, 600},
                                                         engine::Color(0, 0, 0, 0), "");
    engine::GameObject* model = e.CreateGameObject("Model");
    model->transform.SetLocalPosition({1, 0, 2});
    auto* view = area->gameObject->AddComponent<game::UIRotateCharacterView>();
    view->Target = &model->transform;
    Frames(1);
    engine::UISystem::Get(e).UpdateLayout();
    const engine::Rect r = area->gameObject->GetComponent<engine::RectTransform>()->screenRect();
    engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    auto& in = engine::Input::Get(e);

    // Nothing on it: it stands.
    float yaw = Yaw(&model->transform);
    Frames(5);
    EXPECT_FLOAT_EQ(Yaw(&model->transform), yaw);

    in.PushPointer({1, engine::PointerEvent::Phase::Down, at});
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        yaw = Yaw(&model->transform);
        Frames(1);
        EXPECT_NEAR(Turned(yaw, Yaw(&model->transform)), 3, 1e-3) << "frame " << i;
    }
    // Dragged to the right, a little every frame: the other way, as fast.
    for (int i = 0; i < 10; ++i) {
        yaw = Yaw(&model->transform);
        at.x += 4;
        in.PushPointer({1, engine::PointerEvent::Phase::Move, at});
        Frames(1);
        EXPECT_NEAR(Turned(yaw, Yaw(&model->transform)), -3, 1e-3) << "drag frame " << i;
    }
    // It stays where it stood while turning.
    EXPECT_NEAR(glm::length(model->transform.localPosition() - engine::Vec3(1, 0, 2)), 0, 1e-5);
    // Lifted: it stops.
    in.PushPointer({1, engine::PointerEvent::Phase::Up, at});
    Frames(1);
    yaw = Yaw(&model->transform);
    Frames(5);
    EXPECT_FLOAT_EQ(Yaw(&model->transform), yaw);
}

TEST_F(CharacterViewTest, TheShopsModelWearsWhatTheRunsPutAwayOwnedAndKeepsIt) {
    LoadRun();
    auto* data = game::SkillData::Instance();
    ASSERT_NE(data, nullptr);
    data->AddSkillAvailable(SkillName::Nova, nullptr);
    game::UIMenu* menu = game::UIMenu::Instance();
    ASSERT_NE(menu, nullptr);
    menu->HomeBtn();
    Frames(10);
    ASSERT_EQ(e.scenes.GetSceneByBuildIndex(game::content::kPlayScene), nullptr);
    ASSERT_EQ(game::SkillData::CachedInstance(), nullptr);

    auto* skin = e.FindObjectOfType<game::UIShowSkin>(true);
    ASSERT_NE(skin, nullptr);
    // The shop's page brings the model up, with the run's part on.
    engine::Transform* shop = menu->gameObject->transform.Find("UIShop");
    ASSERT_NE(shop, nullptr);
    menu->UIHome->SetActive(false);
    shop->gameObject->SetActive(true);
    EXPECT_TRUE(skin->gameObject->activeInHierarchy());
    EXPECT_EQ(Shown(*skin), (std::vector<std::string>{"Nova"}));
}

}  // namespace
