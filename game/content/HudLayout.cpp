/*
 * Builds the canvas of a run in code: bars, joystick, dash button, card offer, treasure chest,
 * revive offer and result screen. BuildHud puts the shared sprites into the atlas, creates the
 * canvas with its UIGamePlay, then runs the builders one after another inside one construction
 * scope. The builders write pointers to what they made into UIGamePlay, the optional
 * TimeController or the panel's own component, and that is how later code reaches the widgets. The
 * order of creation matters, because later siblings lie above earlier ones and take touches first.
 * Panels that wait for their moment are built in full and left inactive.
 */
#include "game/content/HudLayout.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIFactory.h"
#include "game/core/TimeController.h"
#include "game/player/FixedJoystick.h"
#include "game/player/JoystickInput.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/OpenChest.h"
#include "game/rewards/UIChestFollow.h"
#include "game/rewards/UITreasure.h"
#include "game/rewards/UICardReward.h"
#include "game/rewards/UISkillSelected.h"
#include "engine/render/ParticleEffect.h"
#include "game/ui/UIAnimChestOpen.h"
#include "game/ui/UIAnimCoin.h"
#include "game/ui/UIAnimShowCard.h"
#include "game/ui/UIAnimTapToPlay.h"
#include "game/ui/UIEndGame.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIRevive.h"
#include "game/ui/UIShowWaveAnim.h"
#include "game/ui/UIWarning.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vec2;

// Anchors (and pivots) by the edge an element is pinned to.
const Vec2 kTop{0.5f, 1};
// Heights grow upwards, so an element pinned to the top needs a negative y to come into view. With
// this anchor the position {14, -84} means 14 units right of the parent's left edge and 84 below
// its top.
const Vec2 kTopLeft{0, 1};
const Vec2 kTopRight{1, 1};
const Vec2 kBottom{0.5f, 0};
const Vec2 kBottomRight{1, 0};
const Vec2 kLeft{0, 0.5f};
const Vec2 kCentre{0.5f, 0.5f};

// Sprites drawn here.
constexpr const char* kBar = "hud/bar";
// DrawHudSprites has to register these names. A new "hud/" sprite needs both a constant here and
// an Add there.
constexpr const char* kPanel = "hud/panel";
constexpr const char* kCircle = "hud/circle";
constexpr const char* kCardSkill = "hud/card_skill";
constexpr const char* kCardPassive = "hud/card_passive";
constexpr const char* kBadge = "hud/badge";
// Sprites of the game's icon set.
constexpr const char* kCoinIcon = "ui/coin";
constexpr const char* kPauseIcon = "ui/pause";
constexpr const char* kDashIcon = "ui/dash";
constexpr const char* kHeartIcon = "ui/heart";
constexpr const char* kPlayIcon = "ui/play";
constexpr const char* kHomeIcon = "ui/home";
constexpr const char* kVideoIcon = "shop/video";

// The HUD's palette.
constexpr Color kShade = Color::FromRGB(14, 16, 24, 190);
constexpr Color kCover = Color::FromRGB(8, 10, 16, 215);
constexpr Color kExpBlue = Color::FromRGB(70, 190, 255);
constexpr Color kTimeOrange = Color::FromRGB(255, 170, 40);
constexpr Color kBossRed = Color::FromRGB(225, 45, 45);
constexpr Color kGold = Color::FromRGB(255, 214, 70);
constexpr Color kReroll = Color::FromRGB(60, 185, 90);
constexpr Color kPaid = Color::FromRGB(240, 140, 30);
constexpr Color kNewRed = Color::FromRGB(230, 50, 50);
constexpr Color kNewBlue = Color::FromRGB(40, 120, 235);
constexpr Color kLevelYellow = Color::FromRGB(255, 220, 60);
constexpr Color kLevelBlue = Color::FromRGB(120, 200, 255);

// Passing false makes the object inactive before its components are added, as the chest opening
// does. The other panels are built active and switched off by their builder's last steps.
GameObject* Stretched(engine::Engine& e, const char* name, GameObject* parent, bool active = true) {
    GameObject* go = UIFactory::CreateStretched(e, name, parent)->gameObject;
    go->SetActive(active);
    return go;
}

// The inset is a margin on all four sides, so the dark parent shows as a frame around the fill:
// inset 5 in the 54-unit level bar leaves a fill 44 high. The fill runs from 0 (empty) to 1
// (full). It ignores touches, so a bar never gets in the way of the controls.
Image* Filled(engine::Engine& e, const char* name, GameObject* parent, Color color, float inset, float fill) {
    RectTransform* rt = UIFactory::CreateStretched(e, name, parent, {inset, inset}, {inset, inset});
    auto* img = rt->gameObject->AddComponent<Image>();
    img->color = color;
    img->sprite = kBar;
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = fill;
    img->raycastTarget = false;
    return img;
}

// The anchor comes before the alignment and colour here, but last in CreateText. Take care when
// moving a call from one to the other. Without an anchor the position counts from the parent's
// centre.
Text* Label(engine::Engine& e, const char* name, GameObject* parent, Vec2 position, Vec2 size,
            std::string text, int fontSize, Vec2 anchor = kCentre,
            TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::White()) {
    return UIFactory::CreateText(e, name, parent, position, size, std::move(text), fontSize, align, color,
                                 anchor);
}

// Turning off the raycast lets a touch on an icon reach the button beneath it. An empty sprite
// name is used for pictures whose content is set later, such as a card's avatar.
Image* Picture(engine::Engine& e, const char* name, GameObject* parent, Vec2 position, Vec2 size,
               const char* sprite, Color color = Color::White(), Vec2 anchor = kCentre) {
    Image* img = UIFactory::CreateImage(e, name, parent, position, size, color, sprite, anchor);
    img->raycastTarget = false;
    return img;
}

// ---- the HUD group ----

void BuildTopBar(engine::Engine& e, GameObject* inGame, UIGamePlay* hud, TimeController* tc) {
    // Level: a full-width bar along the top edge.
    RectTransform* level = UIFactory::CreateRect(e, "UILevelPlayer", inGame, {0, -14}, {-28, 54}, kTop);
    // The anchors are spread across the parent's width, so the width of -28 is taken as a
    // difference from the parent: the bar ends 14 units short of each side. The height of 54 stays
    // absolute.
    level->SetAnchors({0, 1}, {1, 1});
    auto* levelBg = level->gameObject->AddComponent<Image>();
    levelBg->color = kShade;
    levelBg->sprite = kBar;
    levelBg->raycastTarget = false;
    Filled(e, "LevelSlider", level->gameObject, kExpBlue, 5, 0);
    Label(e, "LevelTxt", level->gameObject, {0, 0}, {400, 54}, "Lv 1", 40);
    // The HUD finds the bar's parts by name when it wakes.
    hud->UILevelPlayer = level->gameObject;

    // Gold, top left under the level bar.
    Image* coinPanel =
        UIFactory::CreateImage(e, "UICoin", inGame, {14, -84}, {300, 84}, kShade, kPanel, kTopLeft);
    coinPanel->raycastTarget = false;
    Picture(e, "Icon", coinPanel->gameObject, {12, 0}, {64, 64}, kCoinIcon, Color::White(), kLeft);
    hud->UICoin = coinPanel->gameObject;
    // The icon takes 12 to 76 from the panel's left edge, so starting at 88 leaves a gap of 12.
    // Left alignment keeps the number's start in place as it gains digits.
    hud->cointTxt = Label(e, "cointTxt", coinPanel->gameObject, {88, 0}, {200, 70}, "0", 48, kLeft,
                          TextAnchor::MiddleLeft, kGold);

    // The settings button doubles as the pause button.
    engine::Button* settings = UIFactory::CreateButton(e, "SettingBtn", inGame, {-14, -84}, {104, 104},
                                                       Color::White(), kPauseIcon, {}, 40, kTopRight);
    // The listener keeps a plain pointer to the HUD. That holds because the button sits on the
    // canvas that carries the UIGamePlay component, so the two belong to one hierarchy. The other
    // listeners rely on the same kind of tie.
    settings->onClick.AddListener([hud] { hud->SettingBtn(); });

    // The timeline bar of the regular waves, between the gold and the settings button.
    Image* timeline = UIFactory::CreateImage(e, "TimeLine", inGame, {0, -104}, {440, 44}, kShade, kBar, kTop);
    timeline->raycastTarget = false;
    Image* timeFill = Filled(e, "TimeLineImg", timeline->gameObject, kTimeOrange, 6, 0);
    // The controller may be null. The bar is then still built, but nothing is linked to move it.
    // The countdown and the warning below are guarded the same way.
    if (tc) {
        tc->TimeLineObj = timeline->gameObject;
        tc->TimeLineImg = timeFill;
    }

    // The boss bar takes the timeline's place while a boss fights.
    Image* boss = UIFactory::CreateImage(e, "HPBoss", inGame, {0, -96}, {560, 50}, kShade, kBar, kTop);
    // The two bars overlap: this one covers 96 to 146 units below the top and the timeline 104 to
    // 148. Showing both at once would draw the boss bar over the timeline.
    boss->raycastTarget = false;
    hud->HPBoss = boss->gameObject;
    // Starts full at 1, unlike the level and timeline bars, which start empty at 0.
    hud->HpBossImg = Filled(e, "HpBossImg", boss->gameObject, kBossRed, 6, 1);
    // Label gives the text the anchor as its pivot, so with the bottom anchor alone its box would
    // rise from the bar's lower edge and cover the bar. Moving the pivot to the text's top makes
    // the box hang from 4 units below that edge.
    hud->nameBoss = Label(e, "nameBoss", boss->gameObject, {0, -4}, {560, 50}, "", 38, kBottom);
    // The name hangs just under the bar.
    hud->nameBoss->gameObject->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    boss->gameObject->SetActive(false);

    // The one countdown text: golden time after a victory, 4-3-2-1 before a boss.
    Text* countdown = Label(e, "GoldenTimeTxt", inGame, {0, -440}, {400, 170}, "", 140, kTop,
                            TextAnchor::MiddleCenter, kGold);
    if (tc) tc->GoldenTimeTxt = countdown;
    // Hidden outside the null check, so without a controller no empty text is left active. The
    // warning strip is treated alike.
    countdown->gameObject->SetActive(false);

    // The boss warning across the middle of the upper screen.
    RectTransform* warn = UIFactory::CreateRect(e, "Warning", inGame, {0, 420}, {0, 170}, kCentre);
    // Anchored from the left to the right edge at half height, the strip's width of 0 means
    // exactly as wide as the parent. It stays 170 high, centred 420 above the middle.
    warn->SetAnchors({0, 0.5f}, {1, 0.5f});
    auto* warnBg = warn->gameObject->AddComponent<Image>();
    warnBg->color = Color::FromRGB(200, 20, 20, 150);
    warnBg->raycastTarget = false;
    auto* warning = warn->gameObject->AddComponent<UIWarning>();
    Text* sign = Label(e, "warning", warn->gameObject, {0, 0}, {1000, 150}, "WARNING! BOSS INCOMING", 70);
    warning->warning = &sign->gameObject->transform;
    if (tc) tc->WarningOb = warn->gameObject;
    warn->gameObject->SetActive(false);
}

void BuildWaveBanner(engine::Engine& e, GameObject* inGame, UIGamePlay* hud) {
    // The starting height comes from the animation's own constant, so the layout and the movement
    // cannot drift apart when that constant changes.
    Image* banner = UIFactory::CreateImage(e, "UIShowWave", inGame, {0, UIShowWaveAnim::kStartY}, {720, 130},
                                           kShade, kPanel, kTop);
    banner->raycastTarget = false;
    banner->gameObject->AddComponent<UIShowWaveAnim>();
    Label(e, "Text", banner->gameObject, {0, 0}, {700, 120}, "Wave 1", 72, kCentre, TextAnchor::MiddleCenter,
          kGold);
    hud->UIShowWave = banner->gameObject;
    banner->gameObject->SetActive(false);
}

void BuildControls(engine::Engine& e, GameObject* inGame, UIGamePlay* hud) {
    // Dash, bottom right, over the joystick's zone (built after it, so it takes its own touches).
    engine::Button* dash =
        UIFactory::CreateButton(e, "DashBtn", inGame, {-40, 330}, {210, 210},
                                Color::FromRGB(40, 60, 110, 230), kCircle, {}, 40, kBottomRight);
    dash->onClick.AddListener([hud] { hud->DashBtn(); });
    Picture(e, "Icon", dash->gameObject, {0, 0}, {150, 150}, kDashIcon);
    Image* block =
        Picture(e, "DashBlockImg", dash->gameObject, {0, 0}, {210, 210}, kCircle, Color(0, 0, 0, 0.62f));
    // A dark disc of the button's size, built after the icon so that it lies over it. The fill of
    // 0 set below shows none of the disc, and a larger one covers more of the circle. The number
    // comes after the disc and so stays readable on top.
    block->type = Image::Type::Filled;
    block->fillMethod = Image::FillMethod::Radial360;
    block->fillOrigin = 2;
    block->fillAmount = 0;
    hud->DashBlockImg = block;
    hud->dashTimeTxt = Label(e, "dashTimeTxt", dash->gameObject, {0, 0}, {210, 210}, "3", 110);
    hud->dashTimeTxt->gameObject->SetActive(false);

    // The prompt of a run paused after a card or a chest.
    Text* tap = Label(e, "TapToPlay", inGame, {0, 700}, {960, 100}, "Touch here to continue", 58, kBottom);
    // No click handler is attached to the prompt. The press that resumes the run goes through the
    // joystick's zone.
    tap->gameObject->AddComponent<UIAnimTapToPlay>();
    hud->TapToPlay = tap->gameObject;
    tap->gameObject->SetActive(false);
}

void BuildJoystick(engine::Engine& e, GameObject* inGame) {
    // The whole lower half is the stick's zone: the ring appears under the finger. A press also
    // resumes a run left paused by a panel.
    engine::Joystick* stick = UIFactory::CreateJoystick(
        e, "Joystick", inGame, engine::Joystick::Mode::Floating, {540, 420}, 330, 140, {0, 0}, {1, 0.5f});
    // Ring and knob are restyled only where they have an Image, so a stick without one keeps
    // working with its default look. Low alpha, 0.28 for the ring and 0.75 for the knob, keeps the
    // field visible beneath the finger.
    if (auto* ring = stick->background->gameObject->GetComponent<Image>()) {
        ring->sprite = kCircle;
        ring->color = Color(1, 1, 1, 0.28f);
    }
    if (auto* knob = stick->handle->gameObject->GetComponent<Image>()) {
        knob->sprite = kCircle;
        knob->color = Color(1, 1, 1, 0.75f);
    }
    // Both components read the same stick. If the joystick is ever replaced, both pointers have to
    // change together.
    stick->gameObject->AddComponent<FixedJoystick>()->joystick = stick;
    stick->gameObject->AddComponent<JoystickInput>()->source = stick;
}

// ---- the card offer ----

CardItem* BuildCard(engine::Engine& e, GameObject* content, int index, float y) {
    engine::Button* button = UIFactory::CreateButton(e, "Card" + std::to_string(index), content, {0, y},
                                                     {960, 330}, Color::White(), kCardSkill);
    GameObject* go = button->gameObject;
    auto* card = go->AddComponent<CardItem>();
    card->background = go->GetComponent<Image>();
    card->button = button;
    // Avatar, name and description start empty, since the layout knows nothing of the rewards. The
    // columns fit the 960-unit card: the avatar spans 36 to 226, and the text starts at 256 and
    // ends at 936.
    card->AvatarImg = Picture(e, "AvatarImg", go, {36, 0}, {190, 190}, "", Color::White(), kLeft);
    card->NameTxt = Label(e, "NameTxt", go, {256, -26}, {500, 64}, "", 50, kTopLeft, TextAnchor::MiddleLeft);
    card->DescribleTxt = Label(e, "DescribleTxt", go, {256, -96}, {680, 220}, "", 31, kTopLeft,
                               TextAnchor::UpperLeft, Color::FromRGB(235, 235, 240));
    card->DescribleTxt->lineSpacing = 0.95f;

    RectTransform* isNew = UIFactory::CreateRect(e, "New", go, {-18, -18}, {150, 60}, kTopRight);
    card->New = isNew->gameObject;
    // Both badges fill the same rectangle, so the later blue one covers the red one while both are
    // active. The name is compared through std::string because comparing two char pointers would
    // compare addresses, not letters. A name other than "NewRedImg" would land in NewBlueImg.
    for (auto [name, color] : {std::pair{"NewRedImg", kNewRed}, std::pair{"NewBlueImg", kNewBlue}}) {
        Image* badge = Picture(e, name, isNew->gameObject, {0, 0}, {150, 60}, kBadge, color);
        Label(e, "Text", badge->gameObject, {0, 0}, {150, 60}, "NEW", 36);
        (name == std::string("NewRedImg") ? card->NewRedImg : card->NewBlueImg) = badge->gameObject;
    }
    // Shares the top right corner with the "New" badge, so the two are alternatives. The card
    // starts with the badge showing and the level hidden.
    RectTransform* level = UIFactory::CreateRect(e, "Level", go, {-18, -18}, {200, 60}, kTopRight);
    card->Level = level->gameObject;
    card->LevelYellowTxt = Label(e, "LevelYellowTxt", level->gameObject, {0, 0}, {200, 60}, "", 38, kCentre,
                                 TextAnchor::MiddleRight, kLevelYellow);
    card->LevelBlueTxt = Label(e, "LevelBlueTxt", level->gameObject, {0, 0}, {200, 60}, "", 38, kCentre,
                               TextAnchor::MiddleRight, kLevelBlue);
    level->gameObject->SetActive(false);

    // Built last and as large as the card, so it dims everything on it. It ignores touches, which
    // means that showing it does not by itself stop the button beneath.
    Image* cover =
        UIFactory::CreateImage(e, "DisableImg", go, {0, 0}, {960, 330}, Color(0, 0, 0, 0.6f), kCardSkill);
    cover->raycastTarget = false;
    cover->gameObject->SetActive(false);
    return card;
}

UICardReward* BuildCardOffer(engine::Engine& e, GameObject* canvas, UIGamePlay* hud) {
    RectTransform* root = UIFactory::CreateStretched(e, "UICardReward", canvas);
    GameObject* panel = root->gameObject;
    // The cover takes every touch, so the joystick cannot resume the run behind the cards.
    panel->AddComponent<Image>()->color = kCover;
    auto* cards = panel->AddComponent<UICardReward>();
    // The two sprite names are private to this source file, so the component gets them as data and
    // needs no knowledge of the atlas names.
    cards->SkillBg = kCardSkill;
    cards->PassiveBg = kCardPassive;

    Label(e, "Title", panel, {0, -120}, {1000, 110}, "LEVEL UP!", 92, kTop, TextAnchor::MiddleCenter, kGold);

    Image* hp = UIFactory::CreateImage(e, "HP", panel, {30, -236}, {620, 50}, kShade, kBar, kTop);
    hp->raycastTarget = false;
    // Hangs over the bar's left end, from 50 units before it to 14 inside. The bar itself is
    // shifted 30 to the right, so heart and bar together span -330 to 340, close to the middle.
    Picture(e, "Icon", hp->gameObject, {-50, 0}, {64, 64}, kHeartIcon, Color::White(), kLeft);
    cards->HpImg = Filled(e, "HpImg", hp->gameObject, kBossRed, 6, 1);
    cards->HPtext = Label(e, "HPtext", hp->gameObject, {0, 0}, {620, 50}, "100/100", 36);

    // What the run owns so far, above the cards.
    constexpr float kSlot = 80;
    // Each slot takes 80 units plus a gap of 8, and the gap after the last slot is dropped. Six
    // slots, for example, would give 6 * 88 - 8 = 520 and a left edge at (1080 - 520) / 2 = 280.
    // The sum assumes a panel 1080 units wide.
    const float rowWidth = UISkillSelected::kSlotsPerRow * (kSlot + 8) - 8;
    const float rowX = (1080 - rowWidth) * 0.5f;
    hud->SkillSlot2 = UISkillSelected::CreateSlotRow(e, panel, "SkillSlot2", {rowX, -318}, false,
                                                     UISkillSelected::kSlotsPerRow, kSlot);
    hud->PassiveSlot2 = UISkillSelected::CreateSlotRow(e, panel, "PassiveSlot2", {rowX, -406}, false,
                                                       UISkillSelected::kSlotsPerRow, kSlot);

    RectTransform* content = UIFactory::CreateRect(e, "Content", panel, {0, -150}, {960, 1060}, kCentre);
    cards->Content = &content->gameObject->transform;
    auto* slideIn = content->gameObject->AddComponent<UIAnimShowCard>();
    // Cards go down in steps of 360, which leaves 30 between cards 330 high. The first three
    // centres are 360, 0 and -360, 1050 units in all, just inside the content's 1060. More cards
    // would need a smaller step. Their order in the animation's list is top to bottom.
    for (int i = 0; i < UICardReward::kCards; ++i) {
        CardItem* card = BuildCard(e, content->gameObject, i, 360.0f - 360.0f * static_cast<float>(i));
        slideIn->cards.push_back(card->gameObject);
    }

    engine::Button* free = UIFactory::CreateButton(e, "FreeRollBtn", panel, {0, 120}, {500, 140}, kReroll,
                                                   kPanel, {}, 40, kBottom);
    Label(e, "Label", free->gameObject, {0, 22}, {480, 70}, "Free Reroll", 52);
    Label(e, "timeRemain", free->gameObject, {0, -36}, {480, 50}, "Time remain: 3", 32);
    free->onClick.AddListener([cards] { cards->FreeRerollBtn(); });
    cards->FreeRollBtn = &free->gameObject->transform;

    // Occupies the very rectangle of the free reroll button, so only one of them should be active.
    // The offer starts with the free one. Its click goes to the card panel, while this one goes
    // through the HUD.
    engine::Button* paid =
        UIFactory::CreateButton(e, "RerollBtn", panel, {0, 120}, {500, 140}, kPaid, kPanel, {}, 40, kBottom);
    Picture(e, "Icon", paid->gameObject, {30, 0}, {90, 90}, kVideoIcon, Color::White(), kLeft);
    Label(e, "Label", paid->gameObject, {40, 0}, {360, 100}, "Reroll", 56);
    paid->onClick.AddListener([hud] { hud->RerollBtn(); });
    cards->RerollBtn = &paid->gameObject->transform;
    paid->gameObject->SetActive(false);

    // Switched off only after all parts and pointers are set. The pointers stay valid while the
    // panel is inactive.
    panel->SetActive(false);
    hud->UICardRewardOb = panel;
    hud->UICardRewardScript = cards;
    return cards;
}

// ---- the treasure chest ----

// The opening: a chest drops in over a dark cover, shakes and throws its lid open with rays behind.
GameObject* BuildChestOpening(engine::Engine& e, GameObject* canvas) {
    GameObject* anim = Stretched(e, "UITreasureAnim", canvas, false);
    // The cover takes every touch: the joystick must not resume the run during the opening.
    anim->AddComponent<Image>()->color = kCover;
    auto* opening = anim->AddComponent<UIAnimChestOpen>();
    // Created before the chest so that the rays stay behind it.
    Image* rays = Picture(e, "Rays", anim, {0, 80}, {760, 760}, kCircle, Color::FromRGB(255, 220, 90, 90));
    opening->rays = rays->transform();
    // An empty parent for box, band, lock and lid: moving or shaking it carries all four, while
    // the lid can still move alone through its own pointer. Closed, the lid spans 55 to 165 and
    // the box ends at 80, so they overlap by 25 and show no gap.
    RectTransform* chest = UIFactory::CreateRect(e, "Chest", anim, {0, 40}, {420, 320}, kCentre);
    opening->chest = &chest->gameObject->transform;
    Picture(e, "Box", chest->gameObject, {0, -40}, {420, 240}, kPanel, Color::FromRGB(150, 90, 40));
    Picture(e, "Band", chest->gameObject, {0, -40}, {420, 40}, kBar, kGold);
    Picture(e, "Lock", chest->gameObject, {0, 20}, {70, 90}, kPanel, kGold);
    Image* lid = Picture(e, "Lid", chest->gameObject, {0, 110}, {440, 110}, kPanel, Color::FromRGB(175, 110, 50));
    opening->lid = lid->transform();
    chest->gameObject->AddComponent<UIChestFollow>();
    Label(e, "Title", anim, {0, -300}, {1000, 120}, "TREASURE!", 92, kCentre, TextAnchor::MiddleCenter, kGold);

    // The burst itself is in the world, at the character.
    GameObject* fxObj = e.CreateGameObject("ChestFx");
    // This object is not a child of the opening panel, so hiding the panel does not switch the
    // burst off.
    auto* fx = fxObj->AddComponent<engine::ParticleEffect>();
    fx->kind = engine::ParticleEffect::Kind::Sparks;
    fx->color = Color::FromRGB(255, 215, 70);
    fx->count = 60;
    fx->speed = 9;
    fx->size = 0.35f;
    fx->lifetime = 1.2f;
    // The object is active from the start, so playing on enable would fire the burst while the HUD
    // is being built. It has to be started through OpenChest's pointer.
    fx->playOnEnable = false;
    // The run stands still during the opening, and on scaled time the sparks would freeze with it.
    fx->useUnscaledTime = true;
    auto* open = anim->AddComponent<OpenChest>();
    open->fx = fx;
    opening->openChest = open;
    return anim;
}

// One reward card: its own image is the reward's picture, "fake" the spinning cover over it.
engine::Transform* BuildTreasureCard(engine::Engine& e, GameObject* panel, int index, float x) {
    Image* frame = UIFactory::CreateImage(e, "Frame" + std::to_string(index), panel, {x, 60}, {320, 470},
                                          Color::White(), kCardSkill);
    frame->raycastTarget = false;
    const std::string itemName = "Item" + std::to_string(index + 1);
    // Labels and cover are children of the picture, not of the frame, and the picture's transform
    // is what the caller gets. Switching the item off therefore hides the reward with its texts
    // but leaves the frame. The item names count from 1, the frames from 0.
    Image* card = Picture(e, itemName.c_str(), frame->gameObject, {0, 70}, {220, 220}, "");
    GameObject* go = card->gameObject;
    Label(e, "NameTxt", go, {0, -160}, {300, 60}, "", 34);
    Label(e, "LevelTxt", go, {0, -215}, {300, 56}, "", 40, kCentre, TextAnchor::MiddleCenter, kLevelYellow);
    Image* fake = Picture(e, "fake", go, {0, 0}, {220, 220}, "");
    fake->gameObject->SetActive(false);
    return &go->transform;
}

UITreasure* BuildTreasure(engine::Engine& e, GameObject* canvas, UIGamePlay* hud) {
    GameObject* anim = BuildChestOpening(e, canvas);
    GameObject* panel = Stretched(e, "UITreasure", canvas);
    panel->AddComponent<Image>()->color = kCover;
    auto* treasure = panel->AddComponent<UITreasure>();
    // The HUD gets no pointer of its own to the opening; it is reached through this component.
    treasure->UITreasureAnim = anim;
    Label(e, "Title", panel, {0, -220}, {1000, 120}, "TREASURE!", 92, kTop, TextAnchor::MiddleCenter, kGold);
    // Frames 320 wide at -340, 0 and 340 leave gaps of 20 and span -500 to 500.
    treasure->Item1 = BuildTreasureCard(e, panel, 0, -340);
    treasure->Item2 = BuildTreasureCard(e, panel, 1, 0);
    treasure->Item3 = BuildTreasureCard(e, panel, 2, 340);

    engine::Button* claim =
        UIFactory::CreateButton(e, "ClaimBtn", panel, {-240, 300}, {420, 150}, kReroll, kPanel, {}, 40, kBottom);
    Label(e, "Label", claim->gameObject, {0, 0}, {400, 100}, "Claim", 60);
    claim->onClick.AddListener([treasure] { treasure->ClaimBtn(); });
    treasure->ClaimOb = claim->gameObject;
    engine::Button* all =
        UIFactory::CreateButton(e, "ClaimAllBtn", panel, {240, 300}, {420, 150}, kPaid, kPanel, {}, 40, kBottom);
    Picture(e, "Icon", all->gameObject, {26, 0}, {90, 90}, kVideoIcon, Color::White(), kLeft);
    Label(e, "Label", all->gameObject, {40, 0}, {300, 100}, "Claim all", 54);
    all->onClick.AddListener([treasure] { treasure->ClaimAllBtn(); });
    treasure->ClaimAllOb = all->gameObject;

    panel->SetActive(false);
    hud->UITreasure = panel;
    return treasure;
}

// ---- the end of the run ----

// The one-more-life offer: the countdown digit over a heart button.
GameObject* BuildRevive(engine::Engine& e, GameObject* canvas) {
    GameObject* panel = Stretched(e, "UIRevive", canvas);
    panel->AddComponent<Image>()->color = kCover;
    Label(e, "Title", panel, {0, 420}, {1000, 140}, "Revive?", 96, kCentre, TextAnchor::MiddleCenter, kGold);
    auto* revive = panel->AddComponent<UIRevive>();
    revive->text = Label(e, "CountTxt", panel, {0, 200}, {400, 240}, "7", 200);
    engine::Button* button =
        UIFactory::CreateButton(e, "ReviveBtn", panel, {0, -120}, {420, 150}, kReroll, kPanel, {}, 40);
    Picture(e, "Icon", button->gameObject, {30, 0}, {100, 100}, kHeartIcon, Color::White(), kLeft);
    Label(e, "Label", button->gameObject, {50, 0}, {280, 100}, "Revive", 60);
    // The button is handed over without a listener, unlike the other panels' buttons. Connecting
    // the click is left to the component.
    revive->ReviveBtn = button;
    panel->SetActive(false);
    return panel;
}

// A row of `count` icons named "Icon0".., each with a hidden "Lv" badge holding its "lvTxt".
engine::Transform* IconRow(engine::Engine& e, const char* name, GameObject* parent, float y, int count) {
    constexpr float kIcon = 110, kGap = 20;
    RectTransform* row = UIFactory::CreateRect(e, name, parent, {0, y}, {count * (kIcon + kGap), kIcon + 40});
    // Centre of the first icon, chosen so that the row is centred. With six icons the step is 130,
    // so it starts at -(5 * 130) / 2 = -325 and ends at 325. A single icon lands on 0.
    const float left = -(count - 1) * (kIcon + kGap) / 2;
    for (int i = 0; i < count; ++i) {
        Image* icon =
            Picture(e, "", row->gameObject, {left + i * (kIcon + kGap), 10}, {kIcon, kIcon}, kPanel, kShade);
        icon->gameObject->name = "Icon" + std::to_string(i);
        Image* badge = Picture(e, "Lv", icon->gameObject, {0, -10}, {100, 40}, kBadge, kNewBlue, kBottom);
        Label(e, "lvTxt", badge->gameObject, {0, 0}, {100, 40}, "", 30);
        badge->gameObject->SetActive(false);
    }
    return &row->gameObject->transform;
}

// The result screen: headline, counters, the run's skills and passives, and the ways on.
UIEndGame* BuildResult(engine::Engine& e, GameObject* canvas, UIGamePlay* hud) {
    GameObject* panel = Stretched(e, "UIEndGame", canvas);
    panel->AddComponent<Image>()->color = kCover;
    auto* result = panel->AddComponent<UIEndGame>();
    result->title =
        Label(e, "Title", panel, {0, 620}, {1000, 140}, "", 96, kCentre, TextAnchor::MiddleCenter, kGold);

    RectTransform* content = UIFactory::CreateRect(e, "ResultContent", panel, {0, 330}, {900, 380});
    const char* lines[] = {"TotalKillTxt", "LevelReachTxt", "GoldEarnTxt", "TotalTimeTxt"};
    // The heights are 140, 50, -40 and -130, so four lines of 80 fit the 380-unit box. The loop's
    // limit and the array have to change together.
    for (int i = 0; i < 4; ++i)
        Label(e, lines[i], content->gameObject, {0, 140 - i * 90.0f}, {900, 80}, "", 56);
    result->ResultContent = &content->gameObject->transform;

    const int slots = UISkillSelected::kSlotsPerRow;
    result->SkillsOb = IconRow(e, "SkillsOb", panel, 0, slots);
    result->PassivesOb = IconRow(e, "PassivesOb", panel, -180, slots);

    engine::Button* next =
        UIFactory::CreateButton(e, "NextBtn", panel, {0, -420}, {460, 140}, kReroll, kPanel, {}, 40);
    Picture(e, "Icon", next->gameObject, {30, 0}, {90, 90}, kPlayIcon, Color::White(), kLeft);
    Label(e, "Label", next->gameObject, {40, 0}, {320, 100}, "Next", 56);
    next->onClick.AddListener([result] { result->NextBtn(); });
    result->NextObBtn = next->gameObject;

    // Lies exactly on the Next button and, being built later, covers it while both are active. The
    // component holds both objects, so one of them can be switched off to suit the result.
    engine::Button* retry =
        UIFactory::CreateButton(e, "ResetBtn", panel, {0, -420}, {460, 140}, kPaid, kPanel, {}, 40);
    Picture(e, "Icon", retry->gameObject, {30, 0}, {90, 90}, kPlayIcon, Color::White(), kLeft);
    Label(e, "Label", retry->gameObject, {40, 0}, {320, 100}, "Retry", 56);
    retry->onClick.AddListener([result] { result->ResetBtn(); });
    result->ResetObBtn = retry->gameObject;

    engine::Button* home =
        UIFactory::CreateButton(e, "HomeBtn", panel, {0, -590}, {460, 140}, kShade, kPanel, {}, 40);
    Picture(e, "Icon", home->gameObject, {30, 0}, {90, 90}, kHomeIcon, Color::White(), kLeft);
    Label(e, "Label", home->gameObject, {40, 0}, {320, 100}, "Home", 56);
    home->onClick.AddListener([result] { result->HomeBtn(); });

    // The burst copies a hidden coin and flies to the menu's gold, found when the gold is paid.
    Image* coin = Picture(e, "CoinImg", panel, {0, 0}, {70, 70}, kCoinIcon);
    coin->gameObject->SetActive(false);
    auto* anim = panel->AddComponent<UIAnimCoin>();
    anim->coinImg = coin->gameObject;
    result->animCoin = anim;

    panel->SetActive(false);
    hud->UIGameOver = panel;
    hud->UIEndGameScript = result;
    return result;
}

}  // namespace

void DrawHudSprites(engine::Engine& e) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    // One sprite stands for the whole set: they are added in a single call, so if the bar is
    // there, the rest are too. This makes a second BuildHud on the same engine cheap and avoids
    // adding names twice.
    if (atlas.Lookup(kBar)) return;
    // Unwatched, the sprites keep their places in the atlas but nobody sees their pixels.
    const bool paint = !e.skipUnseenWork;
    const Color white = Color::White();
    // Pills and rounded boxes drawn at the shape they are shown at, so corners stay round.
    auto pill = [&atlas, paint, white](const char* name, int w, int h, float radius) {
        engine::SpritePainter p = atlas.Add(name, w, h);
        if (paint) p.FillRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), radius, white);
    };
    // The radius decides the shape. Half the height gives a true pill, as with 12 of 24 here and
    // 30 of 60 for the badge, while 18 of 64 gives a box with rounded corners.
    pill(kBar, 256, 24, 12);
    pill(kPanel, 192, 64, 18);
    pill(kBadge, 150, 60, 30);
    // A radius of 63 around the centre of a 128-pixel square leaves one pixel free at the edge, so
    // the rim is not cut off.
    engine::SpritePainter circle = atlas.Add(kCircle, 128, 128);
    if (paint) circle.FillCircle({64, 64}, 63, white);
    auto card = [&atlas, paint](const char* name, Color edge, Color fill, Color band) {
        // The size is the card's 960 by 330 scaled by 0.3, which keeps the corners round when it
        // is stretched back. The inner box leaves an edge of 4 on every side. The avatar, at 36 to
        // 226 on the card, falls at about 11 to 68 here, inside the band's 9 to 71.
        engine::SpritePainter p = atlas.Add(name, 288, 99);
        if (!paint) return;
        p.FillRoundedRect(0, 0, 288, 99, 14, edge);
        p.FillRoundedRect(4, 4, 280, 91, 11, fill);
        // A lighter band behind the picture.
        p.FillRoundedRect(9, 17, 62, 65, 10, band);
    };
    card(kCardSkill, Color::FromRGB(255, 180, 60), Color::FromRGB(70, 44, 30), Color::FromRGB(120, 78, 44));
    card(kCardPassive, Color::FromRGB(90, 170, 255), Color::FromRGB(28, 44, 78), Color::FromRGB(46, 74, 124));
}

// The controller may be null, and its links are then skipped. The camera is only stored for the
// HUD. The result is the component on the new canvas, with its panel pointers already filled in.
UIGamePlay* BuildHud(engine::Engine& e, TimeController* timeController, CameraFollowTarget* camera) {
    // The HUD and its panels wake together, once every part is in place.
    engine::Engine::ConstructionScope scope(e);
    DrawHudSprites(e);
    GameObject* canvas = UIFactory::CreateCanvas(e, "UIGamePlay");
    auto* hud = canvas->AddComponent<UIGamePlay>();
    hud->cameraFollow = camera;

    GameObject* inGame = Stretched(e, "UIInGame", canvas);
    hud->UIInGame = inGame;
    // Has to come first within this group: its touch zone covers the lower half, and a control
    // built before it would lie underneath and lose its touches.
    BuildJoystick(e, inGame);
    BuildTopBar(e, inGame, hud, timeController);
    UISkillSelected* picks = UISkillSelected::Create(e, inGame);
    // The rows are looked up by name, so these strings must match the names UISkillSelected gives
    // its children.
    hud->SkillSlot1 = picks->gameObject->transform.Find("SkillSlot1");
    hud->PassiveSlot1 = picks->gameObject->transform.Find("PassiveSlot1");
    BuildWaveBanner(e, inGame, hud);
    BuildControls(e, inGame, hud);

    // The panels follow the in-game group on the canvas, so their covers lie above the joystick
    // and the buttons. The returned components are ignored because the builders have already
    // stored them in the HUD.
    BuildCardOffer(e, canvas, hud);
    BuildTreasure(e, canvas, hud);
    BuildResult(e, canvas, hud);
    hud->UIRevive = BuildRevive(e, canvas);
    // Filled last, because the card and result pointers are set by their builders and the revive
    // panel by the line above. Built earlier, the list would hold pointers not yet set. The
    // treasure panel is not in it and is reached through its own field.
    hud->UIObs = {inGame, hud->UICardRewardOb, hud->UIGameOver, hud->UIRevive};
    return hud;
}

}  // namespace game::content
