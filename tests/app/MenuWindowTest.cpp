// The game's screens in a real window (under a private Xvfb when the machine has no screen),
// driven by mouse events as a person would: the menu, Play, a card, the result screen, Home, the
// ability page and a purchase. Frames are stepped one by one, so nothing depends on the machine's
// speed. The pictures are kept in build/artifacts/menu/ for people to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/Scenes.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/meta/PlayerData.h"
#include "game/meta/SaveSystem.h"
#include "game/meta/UIAblities.h"
#include "game/meta/UIRotateCharacterView.h"
#include "game/player/CharacterBase.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/UICardReward.h"
#include "game/shell/GameLoader.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UISetting.h"
#include "support/PrivateDisplayTest.h"
#include "support/TempDataFolder.h"

namespace {

struct Pixel {
    int r, g, b;
};

class MenuWindowTest : public testsupport::PrivateDisplayTest {
protected:
    void SetUp() override {
        RequireDisplay();
        if (IsSkipped() || HasFatalFailure()) return;
        game::GameManager::gameState = game::GameState::Menu;
        game::PlayerData::Context() = {};
        game::UISetting::IsVibrationOff = true;
        game::GameLoader::skipIntro = true;
        window = std::make_unique<engine::Window>(e);
        ASSERT_TRUE(window->Open("menu test"));
        game::content::RegisterScenes(e);
        e.scenes.LoadSceneAsync(game::content::kStartScene);
    }
    void TearDown() override {
        e.scenes.DestroyAll();
        window.reset();
        game::PlayerData::Context() = {};
        game::GameLoader::skipIntro = false;
    }

    void Frame() {
        window->PollEvents();
        e.Step(1.0f / 60);
        window->SwapBuffers();
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // A left click in the middle of the object's rect, as the window system would deliver it.
    void Click(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name;
        engine::UISystem::Get(e).UpdateLayout();
        engine::Rect r = target->GetComponent<engine::RectTransform>()->screenRect();
        // The drawable and the window are the same size here (no high-density screen).
        ClickAt(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    }
    void ClickAt(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.button.x = x;
            ev.button.y = y;
            SDL_PushEvent(&ev);
            Frame();
        }
    }
    Pixel At(engine::GameObject* target) {
        engine::UISystem::Get(e).UpdateLayout();
        engine::Rect r = target->GetComponent<engine::RectTransform>()->screenRect();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        e.Step(0);  // draws the frame again without moving time
        EXPECT_TRUE(window->ReadPixels(rgba, w, h));
        const int x = static_cast<int>(r.x + r.w / 2), y = static_cast<int>(r.y + r.h / 2);
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        window->SwapBuffers();
        return {p[0], p[1], p[2]};
    }
    void Shot(const std::string& name) {
        const auto dir = std::filesystem::path(SWARMBREAK_EXE).parent_path() / "artifacts" / "menu";
        std::filesystem::create_directories(dir);
        e.Step(0);
        window->Screenshot((dir / (name + ".png")).string());
        window->SwapBuffers();
    }
    engine::GameObject* Find(engine::GameObject* root, const char* path) {
        engine::Transform* t = root->transform.Find(path);
        return t ? t->gameObject : nullptr;
    }

    testsupport::TempDataFolder data;
    engine::Engine e{5};
    std::unique_ptr<engine::Window> window;
};

}  // namespace

TEST_F(MenuWindowTest, PlayACardTheResultHomeAndAnAbilityByMouse) {
    ASSERT_TRUE(FramesUntil([] { return game::UIMenu::CachedInstance() != nullptr; }, 600));
    game::UIMenu* menu = game::UIMenu::Instance();
    Frame();
    Shot("1-menu");
    const Pixel play = At(menu->PlayBtnOb);
    EXPECT_GT(play.g, play.r + 60) << "the play button is green";

    Click(menu->PlayBtnOb);
    EXPECT_EQ(game::GameManager::gameState, game::GameState::Playing);
    // The loading screen, then the run's first card offer.
    ASSERT_TRUE(FramesUntil(
        [] {
            game::UIGamePlay* hud = game::UIGamePlay::CachedInstance();
            return hud && hud->UICardRewardOb && hud->UICardRewardOb->activeInHierarchy();
        },
        600));
    game::UIGamePlay* hud = game::UIGamePlay::Instance();
    FramesUntil([] { return false; }, 60);  // the cards slide in
    Shot("2-cards");
    game::UICardReward* cards = hud->UICardRewardScript;
    Click(cards->Card(0)->gameObject);
    ASSERT_TRUE(FramesUntil([hud] { return !hud->UICardRewardOb->activeInHierarchy(); }, 120));

    // The run waits for a touch on the stick, in the lower half of the screen.
    EXPECT_TRUE(hud->IsPause);
    ClickAt(window->width() / 2, window->height() * 4 / 5);
    EXPECT_FALSE(hud->IsPause);
    // The character falls: the revive offer runs out and the result screen comes.
    game::GameController* gc = game::GameController::Instance();
    ASSERT_NE(gc, nullptr);
    // Its own revive ability brings it back once; the revive offer then runs out.
    game::CharacterBase* character = gc->characterBase;
    ASSERT_TRUE(FramesUntil(
        [hud, character] {
            if (!hud->IsPause && character->currentHealth > 0) character->TakeDamage(1e9f);
            return hud->UIGameOver && hud->UIGameOver->activeInHierarchy();
        },
        60 * 30));
    FramesUntil([] { return false; }, 90);
    Shot("3-result");
    engine::GameObject* homeBtn = Find(hud->UIGameOver, "HomeBtn");
    ASSERT_NE(homeBtn, nullptr);
    ASSERT_TRUE(FramesUntil([homeBtn] { return homeBtn->activeInHierarchy(); }, 60 * 5));
    Click(homeBtn);
    ASSERT_TRUE(FramesUntil([menu] { return menu->UIHome->activeInHierarchy(); }, 120));
    ASSERT_TRUE(FramesUntil([&] { return e.scenes.sceneCount() == 2; }, 120));  // persistent + menu
    EXPECT_EQ(game::GameManager::gameState, game::GameState::Menu);
    Shot("4-home");

    // Gold for a level of Power, bought on the ability page.
    game::GameManager* gm = game::GameManager::Instance();
    gm->UpdateCoin(500 - gm->playerData.Coin);
    Click(Find(menu->UIHome, "AbilitiesBtn"));
    engine::GameObject* page = Find(menu->gameObject, "UIAblities");
    ASSERT_TRUE(page && page->activeInHierarchy());
    auto* abilities = page->GetComponent<game::UIAblities>();
    game::UIAblities::Row* power = abilities->FindRow(game::AbilityName::Power);
    ASSERT_NE(power, nullptr);
    Frame();
    Click(Find(power->ob, "BuyBtn"));
    FramesUntil([] { return false; }, 40);
    Shot("5-abilities");
    EXPECT_EQ(gm->playerData.GetAbility(game::AbilityName::Power)->level, 1);
    game::PlayerData saved = game::SaveSystem::LoadPlayer();
    EXPECT_EQ(saved.GetAbility(game::AbilityName::Power)->level, 1);
    EXPECT_EQ(saved.Coin, 300);
}

TEST_F(MenuWindowTest, TheShopShowsTheCharacterThatTurnsUnderAFinger) {
    ASSERT_TRUE(FramesUntil([] { return game::UIMenu::CachedInstance() != nullptr; }, 600));
    game::UIMenu* menu = game::UIMenu::Instance();
    Frame();
    // The menu draws no 3D: the character's camera is off until its page shows.
    EXPECT_EQ(engine::Camera::main(e), nullptr);
    Click(Find(menu->UIHome, "ShopBtn"));
    engine::GameObject* page = Find(menu->gameObject, "UIShop");
    ASSERT_TRUE(page && page->activeInHierarchy());
    engine::Camera* camera = engine::Camera::main(e);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject->name, "PreviewCamera");
    FramesUntil([] { return false; }, 20);
    Shot("6-shop");

    // The shirt shows where the camera sees the body.
    engine::GameObject* view = Find(page, "CharacterView");
    ASSERT_NE(view, nullptr);
    auto* turn = view->GetComponent<game::UIRotateCharacterView>();
    ASSERT_TRUE(turn && turn->Target);
    engine::Transform* shirt = turn->Target->Find("Root_M");
    ASSERT_NE(shirt, nullptr);
    shirt = shirt->Find("Spine_M")->Find("Peasant");
    ASSERT_NE(shirt, nullptr);
    const engine::Vec3 onScreen = camera->WorldToScreenPoint(shirt->position());
    ASSERT_GT(onScreen.z, 0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    e.Step(0);
    ASSERT_TRUE(window->ReadPixels(rgba, w, h));
    window->SwapBuffers();
    const int x = static_cast<int>(onScreen.x), y = static_cast<int>(onScreen.y);
    ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << "," << y;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    EXPECT_GT(p[0], p[2] + 50) << "the red shirt, not the backdrop";
    // It stands inside the page's view area, clear of the offer below.
    engine::UISystem::Get(e).UpdateLayout();
    const engine::Rect area = view->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(onScreen.x > area.x && onScreen.x < area.x + area.w && onScreen.y > area.y &&
                onScreen.y < area.y + area.h);

    // A mouse held on the view turns the model; let go, it stops.
    const engine::Vec3 before = turn->Target->forward();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = static_cast<int>(area.x + area.w / 2);
    down.button.y = static_cast<int>(area.y + area.h / 2);
    SDL_PushEvent(&down);
    FramesUntil([] { return false; }, 10);
    const float turned =
        std::acos(std::clamp(glm::dot(before, turn->Target->forward()), -1.0f, 1.0f)) * 180 / 3.14159265f;
    EXPECT_NEAR(turned, 30, 3.5f);  // 3 degrees a frame; the press lands within the first frame
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    SDL_PushEvent(&up);
    Frame();
    const engine::Vec3 stopped = turn->Target->forward();
    FramesUntil([] { return false; }, 5);
    EXPECT_NEAR(glm::length(turn->Target->forward() - stopped), 0, 1e-5);
    Shot("7-shop-turned");

    // Back home: the character's camera goes off with its page.
    Click(Find(page, "BackBtn"));
    EXPECT_TRUE(menu->UIHome->activeInHierarchy());
    EXPECT_EQ(engine::Camera::main(e), nullptr);
}

TEST_F(MenuWindowTest, TheMapPagesAndTheAchievementPageByMouse) {
    ASSERT_TRUE(FramesUntil([] { return game::UIMenu::CachedInstance() != nullptr; }, 600));
    game::UIMenu* menu = game::UIMenu::Instance();
    Frame();
    engine::GameObject* selector = Find(menu->UIHome, "UIMap");
    ASSERT_NE(selector, nullptr);
    // A new profile: map 1 open, the others browsed behind their locks and without Play.
    for (int map = 1; map <= 4; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        engine::GameObject* page = Find(selector, ("Map" + std::to_string(map)).c_str());
        ASSERT_TRUE(page && page->activeInHierarchy());
        FramesUntil([] { return false; }, 30);
        Shot("map" + std::to_string(map));
        EXPECT_EQ(menu->PlayBtnOb->activeSelf(), map == 1);
        if (map > 1) {
            EXPECT_TRUE(Find(page, "lockImg")->activeSelf());
        }
        if (map < 4) Click(Find(selector, "NextBtn"));
    }
    for (int i = 0; i < 3; ++i) Click(Find(selector, "PrevBtn"));
    EXPECT_TRUE(Find(selector, "Map1")->activeSelf());
    EXPECT_TRUE(menu->PlayBtnOb->activeSelf());

    Click(Find(menu->UIHome, "AchievementsBtn"));
    engine::GameObject* page = Find(menu->gameObject, "UIAchievement");
    ASSERT_TRUE(page && page->activeInHierarchy());
    FramesUntil([] { return false; }, 20);
    Shot("8-achievements");
    Click(Find(page, "BackBtn"));
    EXPECT_TRUE(menu->UIHome->activeInHierarchy());

    // The settings over the menu: its back button closes it.
    Click(Find(menu->UIHome, "SettingBtn"));
    ASSERT_TRUE(menu->UISettingOb->activeInHierarchy());
    FramesUntil([] { return false; }, 20);
    Shot("9-settings");
    Click(Find(menu->UISettingOb, "UI/Content/BackBtn"));
    EXPECT_FALSE(menu->UISettingOb->activeInHierarchy());
}
