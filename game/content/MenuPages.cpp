/*
 * Builds the menu's ability, achievement and shop pages as object trees that start switched off.
 * Each Build function takes the shared frame from Page, adds the component that runs the page, and
 * gives it a scrolling list plus one hidden sample row, made from a template under the list's
 * content. Rows are built with empty or placeholder texts and fixed child names, so renaming a
 * child can break whatever finds it by name. Going back is handled here, by a button that swaps
 * the page for home; switching a page on is left to other code.
 */
#include "game/content/MenuPages.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/UIFactory.h"
#include "game/content/CharacterPreview.h"
#include "game/meta/UIAblities.h"
#include "game/meta/UIAchievement.h"
#include "game/meta/UIRotateCharacterView.h"
#include "game/meta/UIShop.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIAnimFlash.h"
#include "game/ui/UIShowWithPage.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vec2;

// Anchors are fractions of the parent, with x from the left and y from the bottom: {0.5, 1} is the
// middle of the top edge. Offsets from a top anchor are therefore negative to move down into the
// page.
const Vec2 kTop{0.5f, 1};
const Vec2 kTopLeft{0, 1};
const Vec2 kLeft{0, 0.5f};
const Vec2 kRight{1, 0.5f};
const Vec2 kCentre{0.5f, 0.5f};

constexpr const char* kPanel = "hud/panel";
constexpr const char* kCircle = "hud/circle";

constexpr Color kSky = Color::FromRGB(28, 44, 70);
constexpr Color kRow = Color::FromRGB(40, 52, 80);
constexpr Color kShade = Color::FromRGB(14, 16, 24, 220);
constexpr Color kGold = Color::FromRGB(255, 214, 70);
constexpr Color kGreen = Color::FromRGB(60, 185, 90);
constexpr Color kGrey = Color::FromRGB(100, 105, 115);
constexpr Color kOrange = Color::FromRGB(240, 140, 30);
constexpr Color kSoft = Color::FromRGB(200, 210, 230);

// The row templates are handed only a parent, so the helpers take the engine from here. It is
// dereferenced unchecked: an engine must be current before a helper runs.
engine::Engine& E() {
    return *engine::Engine::Current();
}

// Decoration only. With raycastTarget off it takes no touches, so a coin laid over a button does
// not swallow the press meant for the button.
Image* Picture(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite,
               Color color = Color::White(), Vec2 anchor = kCentre) {
    Image* img = UIFactory::CreateImage(E(), name, parent, at, size, color, sprite, anchor);
    img->raycastTarget = false;
    return img;
}

// Colour comes before alignment here, while CreateText takes alignment first; keep the swap in
// mind when turning one call into the other.
engine::Text* Label(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text,
                    int font, Color color = Color::White(), TextAnchor align = TextAnchor::MiddleCenter,
                    Vec2 anchor = kCentre) {
    return UIFactory::CreateText(E(), name, parent, at, size, text, font, align, color, anchor);
}

// A button whose label child is "Text", as the pages look their labels up.
engine::Button* LabelledButton(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                               const std::string& label, int font, Vec2 anchor = kCentre) {
    return UIFactory::CreateButton(E(), name, parent, at, size, color, kPanel, label, font, anchor);
}

// A flash of light that plays once each time it is switched on.
void Flash(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, Vec2 anchor) {
    Image* fx = Picture(parent, name, at, size, kCircle, Color::FromRGB(255, 230, 120, 150), anchor);
    fx->gameObject->AddComponent<UIAnimFlash>();
    // Left off at build, otherwise the first play would be spent before there is anything to
    // celebrate.
    fx->gameObject->SetActive(false);
}

// The frame the three pages share. It returns the page still switched on; each Build function
// hides it as its last step, once the contents are in place.
GameObject* Page(GameObject* canvas, GameObject* home, const std::string& name, const std::string& title) {
    GameObject* page = UIFactory::CreateStretched(E(), name, canvas)->gameObject;
    page->AddComponent<Image>()->color = kSky;
    Label(page, "Title", {0, -150}, {1000, 130}, title, 96, kGold, TextAnchor::MiddleCenter, kTop);
    engine::Button* back =
        LabelledButton(page, "BackBtn", {-30, -30}, {220, 110}, kGrey, "Back", 50, Vec2{1, 1});
    // The lambda keeps raw pointers. The button is a child of the page and so goes with it, but
    // home must live as long as the page can be used. Without an AudioManager the button still
    // works, just silently.
    back->onClick.AddListener([page, home] {
        if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
        page->SetActive(false);
        home->SetActive(true);
    });
    return page;
}

// The page's scrolling list, centred `y` below the middle of the page.
engine::Transform* List(GameObject* page, float y, float height) {
    // A negative y moves the list down. The ability page's y of -30 with height 1180 reaches from
    // 560 above the page's middle (-30 + 590) to 620 below it (-30 - 590).
    engine::ScrollList* list = UIFactory::CreateScrollList(E(), "List", page, {0, y}, {980, height});
    list->spacing = 16;
    return list->content ? list->content->transform() : nullptr;
}

// ---- rows ----

GameObject* AbilityRow(engine::Transform* parent) {
    // The parent is dereferenced at once, so a row cannot be built without one. Name, level and
    // description stay empty here, and the price is only a placeholder "0".
    GameObject* row =
        UIFactory::CreateImage(E(), "AbilityItem", parent->gameObject, {0, 0}, {960, 170}, kRow, kPanel)
            ->gameObject;
    // The row's panel ignores touches, which leaves Icon and BuyBtn as the parts of the row that
    // react to a press.
    row->GetComponent<Image>()->raycastTarget = false;
    engine::Button* icon =
        UIFactory::CreateButton(E(), "Icon", row, {24, 0}, {130, 130}, Color::White(), "", {}, 40, kLeft);
    (void)icon;
    Label(row, "NameTxt", {180, 30}, {400, 70}, "", 48, Color::White(), TextAnchor::MiddleLeft, kLeft);
    Label(row, "LevelTxt", {180, -34}, {300, 60}, "", 40, kGold, TextAnchor::MiddleLeft, kLeft);
    engine::Button* buy = LabelledButton(row, "BuyBtn", {-24, 0}, {270, 120}, kGreen, "0", 48, kRight);
    // A child of the button, so it moves and hides with it. The button is 270 wide, so its left
    // edge is at -135 from its centre; the coin covers -130 to -70 and stays just inside.
    Picture(buy->gameObject, "Image", {-100, 0}, {60, 60}, "ui/coin");
    // The tip is centred 120 above the row's middle and is 100 high, so it covers 70 to 170. The
    // row itself ends at 85, which means the tip reaches over whatever lies above the row.
    Image* tip = UIFactory::CreateImage(E(), "Describle", row, {170, 120}, {640, 100}, kShade, kPanel, kLeft);
    tip->raycastTarget = false;
    Label(tip->gameObject, "Text", {0, 0}, {620, 90}, "", 36, kSoft);
    Image* lock = Picture(row, "lockImg", {40, 0}, {100, 100}, "ui/lock", Color(1, 1, 1, 0.9f), kLeft);
    (void)lock;
    Flash(row, "UI Skill", {89, 0}, {200, 200}, kLeft);
    return row;
}

// The template is made at the first call and shared from then on. Making it builds no objects; the
// lambda does that each time the template is instantiated under a parent.
const engine::Template& AbilityRowTemplate() {
    static const engine::Template t{"AbilityItem",
                                    [](engine::Transform* parent) { return AbilityRow(parent); }};
    return t;
}

GameObject* AchievementRow(engine::Transform* parent) {
    GameObject* row =
        UIFactory::CreateImage(E(), "AchievementItem", parent->gameObject, {0, 0}, {960, 190}, kRow, kPanel)
            ->gameObject;
    row->GetComponent<Image>()->raycastTarget = false;
    // The frame and the picture inside it are both named "Icon", so the picture's path from the
    // row is Icon/Icon. A search that stops at the first match finds the frame, which has no Image
    // of its own.
    GameObject* frame = UIFactory::CreateRect(E(), "Icon", row, {24, 0}, {140, 140}, kLeft)->gameObject;
    Picture(frame, "Icon", {0, 0}, {130, 130}, "");
    GameObject* text = UIFactory::CreateRect(E(), "Text", row, {190, 0}, {460, 170}, kLeft)->gameObject;
    Label(text, "DescribleTxt", {0, 0}, {460, 160}, "", 40, Color::White(), TextAnchor::MiddleLeft);
    engine::Button* claim =
        LabelledButton(row, "GetRewardBtn", {-24, 0}, {250, 120}, kOrange, "0", 48, kRight);
    Picture(claim->gameObject, "Coin", {-95, 0}, {56, 56}, "ui/coin");
    // Has the same place and size as GetRewardBtn, so the two are alternatives for one slot and
    // showing both would stack them. This one cannot be pressed.
    engine::Button* block = LabelledButton(row, "BlockBtn", {-24, 0}, {250, 120}, kGrey, "0", 48, kRight);
    block->interactable = false;
    Flash(row, "UIArchis", {-149, 0}, {260, 260}, kRight);
    return row;
}

const engine::Template& AchievementRowTemplate() {
    static const engine::Template t{"AchievementItem",
                                    [](engine::Transform* parent) { return AchievementRow(parent); }};
    return t;
}

// AdsBtn is the only part that takes a press; the panel, the icon and the video picture let
// touches through.
GameObject* ShopRow(engine::Transform* parent) {
    GameObject* row =
        UIFactory::CreateImage(E(), "ShopItem", parent->gameObject, {0, 0}, {960, 260}, kRow, kPanel)
            ->gameObject;
    row->GetComponent<Image>()->raycastTarget = false;
    Picture(row, "icon", {30, 0}, {200, 200}, "", Color::White(), kLeft);
    Label(row, "earnTxt", {260, 0}, {300, 120}, "0", 80, kGold, TextAnchor::MiddleLeft, kLeft);
    engine::Button* ads = LabelledButton(row, "AdsBtn", {-30, 0}, {300, 150}, kOrange, "Watch", 50, kRight);
    Picture(ads->gameObject, "Video", {-105, 0}, {80, 80}, "shop/video");
    return row;
}

const engine::Template& ShopRowTemplate() {
    static const engine::Template t{"ShopItem", [](engine::Transform* parent) { return ShopRow(parent); }};
    return t;
}

}  // namespace

GameObject* BuildAbilityPage(engine::Engine& e, GameObject* canvas, GameObject* home) {
    GameObject* page = Page(canvas, home, "UIAblities", "ABILITIES");
    auto* ui = page->AddComponent<UIAblities>();
    // It ends above Revive's row at the foot of the page.
    ui->Content = List(page, -30, 1180);
    // The sample row sits in the list's content, where its copies belong, and is switched off so
    // that it does not appear as an entry itself.
    ui->ItemTemplate = e.Instantiate(AbilityRowTemplate(), ui->Content);
    ui->ItemTemplate->SetActive(false);
    // Revive's fixed row, below the list.
    GameObject* revive =
        UIFactory::CreateButton(e, "Revive", page, {0, 110}, {960, 150}, kRow, kPanel, {}, 40, Vec2{0.5f, 0})
            ->gameObject;
    // The children reuse the names from AbilityRow, but the row differs: the whole panel is the
    // button, the icon is a plain picture, and there is no level text or buy button.
    Picture(revive, "Icon", {24, 0}, {120, 120}, "", Color::White(), kLeft);
    Label(revive, "NameTxt", {180, 0}, {400, 70}, "", 48, Color::White(), TextAnchor::MiddleLeft, kLeft);
    Image* tip = UIFactory::CreateImage(e, "Describle", revive, {170, 110}, {640, 90}, kShade, kPanel, kLeft);
    tip->raycastTarget = false;
    Label(tip->gameObject, "Text", {0, 0}, {620, 80}, "", 36, kSoft);
    ui->Revive = revive;
    page->SetActive(false);
    return page;
}

// The coin burst is only passed on to the page's component; it is neither made nor owned here.
GameObject* BuildAchievementPage(engine::Engine& e, GameObject* canvas, GameObject* home, UIAnimCoin* coins) {
    GameObject* page = Page(canvas, home, "UIAchievement", "ACHIEVEMENTS");
    auto* ui = page->AddComponent<UIAchievement>();
    ui->Content = List(page, -90, 1300);
    ui->ItemTemplate = e.Instantiate(AchievementRowTemplate(), ui->Content);
    ui->ItemTemplate->SetActive(false);
    ui->animCoin = coins;
    page->SetActive(false);
    return page;
}

GameObject* BuildShopPage(engine::Engine& e, GameObject* canvas, GameObject* home, UIAnimCoin* coins) {
    GameObject* page = Page(canvas, home, "UIShop", "SHOP");
    // The character stands in the middle of the page, drawn by its own camera behind the page:
    // the page's backdrop is the camera's, and the offer sits below the model.
    page->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    // The preview gives two handles with different uses: the root is tied to the page, while the
    // model alone goes to the turning component, so a finger turns the figure and not the whole
    // preview.
    CharacterPreview preview = BuildCharacterPreview(e);
    page->AddComponent<UIShowWithPage>()->target = preview.root;
    // Fully transparent but, unlike a Picture, it keeps its raycastTarget, since it is there to
    // catch the finger over the model. Turning that off would stop the character from being
    // turned.
    Image* area =
        UIFactory::CreateImage(e, "CharacterView", page, {0, 230}, {1000, 900}, Color(0, 0, 0, 0), "");
    auto* turn = area->gameObject->AddComponent<UIRotateCharacterView>();
    turn->Target = preview.model;
    Label(page, "TurnTxt", {0, -250}, {960, 60}, "Rest a finger on the character to turn it", 36, kSoft);

    auto* ui = page->AddComponent<UIShop>();
    // Low and short, to stay clear of the model: centred at -560 and 300 high, it covers -410 to
    // -710, enough for one 260 high ShopRow.
    engine::ScrollList* list = UIFactory::CreateScrollList(E(), "List", page, {0, -560}, {980, 300});
    list->spacing = 16;
    ui->Content = list->content ? list->content->transform() : nullptr;
    ui->ItemTemplate = e.Instantiate(ShopRowTemplate(), ui->Content);
    ui->ItemTemplate->SetActive(false);
    ui->animCoin = coins;
    Label(page, "Note", {0, 200}, {960, 120}, "Watch a video for gold, as often as you like", 40, kSoft,
          TextAnchor::MiddleCenter, Vec2{0.5f, 0});
    page->SetActive(false);
    return page;
}

}  // namespace game::content
