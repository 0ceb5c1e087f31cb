/*
 * Builds the two title-card screens of the start-up. Both builders call DrawHudSprites first, then
 * TitleCard for the shared backdrop and texts, and hang their own pieces on the canvas object it
 * returns. The tip shown while loading is drawn from the loader's tipPool; the table here is only
 * handed out through LoadingTips.
 */
#include "game/content/StartScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIFactory.h"
#include "game/content/HudLayout.h"
#include "game/shell/GameLoader.h"
#include "game/ui/UIAnimScale.h"

namespace game::content {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UIFactory;

constexpr Color kNight = Color::FromRGB(16, 22, 38);
constexpr Color kGold = Color::FromRGB(255, 214, 70);
constexpr Color kSoft = Color::FromRGB(200, 210, 230);

constexpr const char* kTips[] = {
    "Your skills fire by themselves: keep moving and let them work.",
    "Gems give experience; a magnet pulls every gem on the field to you.",
    "A red line or circle on the ground warns of an attack: step out of it.",
    "Chests upgrade what you already own.",
    "Gold buys permanent abilities between runs.",
};

// The backdrop is an Image on the canvas object itself, so the returned object is both the
// background and the parent for the caller's pieces.
engine::GameObject* TitleCard(engine::Engine& e, const char* name) {
    engine::GameObject* canvas = UIFactory::CreateCanvas(e, name, 40);
    canvas->AddComponent<engine::Image>()->color = kNight;
    UIFactory::CreateText(e, "Title", canvas, {0, 260}, {1040, 200}, "SWARMBREAK", 140,
                          TextAnchor::MiddleCenter, kGold);
    UIFactory::CreateText(e, "Subtitle", canvas, {0, 120}, {1000, 80}, "Break the swarm.", 52,
                          TextAnchor::MiddleCenter, kSoft);
    return canvas;
}

}  // namespace

// The array has static storage, so the caller must not free it. It has no end marker: count, 5 for
// the table above, is the only bound.
const char* const* LoadingTips(int& count) {
    count = static_cast<int>(std::size(kTips));
    return kTips;
}

void BuildSplashScreen(engine::Engine& e) {
    DrawHudSprites(e);
    engine::GameObject* card = TitleCard(e, "StartScreen");
    engine::Image* swarm = UIFactory::CreateImage(e, "Swarm", card, {0, -260}, {300, 300},
                                                  Color::FromRGB(225, 60, 50), "hud/circle");
    swarm->raycastTarget = false;
    swarm->gameObject->AddComponent<UIAnimScale>();
}

void BuildLoadingSceneScreen(engine::Engine& e) {
    DrawHudSprites(e);
    engine::GameObject* card = TitleCard(e, "LoadingScreen");
    engine::Text* label = UIFactory::CreateText(e, "LoadingTxt", card, {0, -200}, {600, 100}, "Loading", 72,
                                                TextAnchor::MiddleCenter, Color::White());
    label->gameObject->AddComponent<UIAnimScale>();
    engine::Image* spinner =
        UIFactory::CreateImage(e, "Spinner", card, {0, -380}, {120, 120}, kGold, "hud/bar");
    spinner->raycastTarget = false;
    // A turn of -360 degrees ends in the pose it began in, so each restart is seamless, and the
    // linear ease keeps the speed even across it.
    engine::Tweens::LocalRotate(spinner->transform(), {0, 0, -360}, 1.0f, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart)
        ->SetUpdate(true);
    std::string tip;
    // An index may only be drawn from a non-empty pool; 5 tips give 0 to 4. With no loader or an
    // empty pool the tip stays empty and the text object is still created.
    if (GameLoader::instance && !GameLoader::instance->tipPool.empty())
        tip = GameLoader::instance->tipPool[static_cast<size_t>(
            e.presentationRandom.Range(0, static_cast<int>(GameLoader::instance->tipPool.size())))];
    UIFactory::CreateText(e, "TipTxt", card, {0, 170}, {960, 160}, tip, 42, TextAnchor::MiddleCenter, kSoft,
                          {0.5f, 0});
}

}  // namespace game::content
