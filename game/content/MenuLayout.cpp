/*
 * Builds the screens around a run entirely from code: the home page with its map selector, the
 * settings panel, the loading screen and the links to the pages between runs. BuildMenuScreens is
 * the way in; it calls the builders in turn, and they put their widgets together from a few small
 * helpers and colour constants. Behaviour stays in the components: the builders store pointers to
 * the finished objects in UIMenu, UIMap, UISetting and LevelLoader, and button listeners call back
 * into those. Creation order matters throughout, because later siblings draw over earlier ones and
 * some builders need objects made before them.
 */
#include "game/content/MenuLayout.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIFactory.h"
#include "game/content/HudLayout.h"
#include "game/content/MenuPages.h"
#include "game/core/DecoMap.h"
#include "game/shell/AudioManager.h"
#include "game/shell/LevelLoader.h"
#include "game/ui/UIAnimCoin.h"
#include "game/ui/UIAnimMap3.h"
#include "game/ui/UIAnimScale.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UISetting.h"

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

// Anchors are fractions of the parent's size with y pointing up, and positions are offsets from
// the anchor. The home title, at {0, -150} on kTop, therefore hangs 150 below the top edge.
const Vec2 kTop{0.5f, 1};
const Vec2 kTopLeft{0, 1};
const Vec2 kTopRight{1, 1};
const Vec2 kBottom{0.5f, 0};
const Vec2 kCentre{0.5f, 0.5f};

constexpr const char* kPanel = "hud/panel";
constexpr const char* kBar = "hud/bar";
constexpr const char* kCircle = "hud/circle";
constexpr const char* kBox = "menu/box";  // rounded, for boxes about as tall as wide
constexpr const char* kSquare = "";       // a plain rectangle: sharp corners for roofs and peaks

constexpr Color kSky = Color::FromRGB(28, 44, 70);
// The fourth number is the alpha out of 255, so what lies behind still shows faintly: 200 is about
// 78 % opaque, and the 225 of kCover about 88 %.
constexpr Color kShade = Color::FromRGB(14, 16, 24, 200);
constexpr Color kCover = Color::FromRGB(8, 10, 16, 225);
constexpr Color kGold = Color::FromRGB(255, 214, 70);
constexpr Color kGreen = Color::FromRGB(60, 185, 90);
constexpr Color kRed = Color::FromRGB(225, 60, 50);
constexpr Color kBlue = Color::FromRGB(60, 130, 230);
constexpr Color kGrey = Color::FromRGB(110, 115, 125);

// The wide panel sprite stretched over a tall box turns its corners into long ovals; boxes of
// about square shape take this one.
void DrawMenuSprites(engine::Engine& e) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    // Makes a repeated call harmless: once the atlas has the box, it is not added a second time.
    if (atlas.Lookup(kBox)) return;
    // The radius of 12 belongs to the 160 square and stretches with it. A ground of 820 by 420
    // gets corners of about 62 by 32, while a long thin box would get visibly lopsided ones.
    atlas.Add(kBox, 160, 160).FillRoundedRect(0, 0, 160, 160, 12, Color::White());
}

// For decoration that must let touches through: with raycastTarget off, an icon lying on a button
// does not take the press meant for the button. Mind the argument order, sprite before colour,
// which is the reverse of CreateImage.
Image* Picture(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
               const std::string& sprite, Color color = Color::White(), Vec2 anchor = kCentre) {
    Image* img = UIFactory::CreateImage(e, name, parent, at, size, color, sprite, anchor);
    img->raycastTarget = false;
    return img;
}

// The text is centred both ways in its box, so `at` places its middle. Text that has to start at a
// fixed edge, such as the coin balance, calls CreateText directly.
Text* Label(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
            const std::string& text, int fontSize, Color color = Color::White(), Vec2 anchor = kCentre) {
    return UIFactory::CreateText(e, name, parent, at, size, text, fontSize, TextAnchor::MiddleCenter, color,
                                 anchor);
}

// The background is kPanel tinted with `color`. Buttons that show an icon go to CreateButton
// themselves with an empty label and add the picture as a child.
engine::Button* Button(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                       Color color, const std::string& label, int fontSize, Vec2 anchor = kCentre) {
    return UIFactory::CreateButton(e, name, parent, at, size, color, kPanel, label, fontSize, anchor);
}

// ---- map pages ----

struct MapLook {
    Color ground, accent, sky;
};
// Indexed by page, counting from 0. BuildMapPage reads it without a range check, so a fifth page
// in BuildMapSelector needs a fifth entry here.
constexpr std::array<MapLook, 4> kMapLooks{{
    {Color::FromRGB(96, 160, 70), Color::FromRGB(200, 150, 60), Color::FromRGB(120, 190, 235)},  // farm
    {Color::FromRGB(150, 110, 70), Color::FromRGB(90, 80, 80), Color::FromRGB(230, 170, 90)},    // mine
    {Color::FromRGB(120, 90, 130), Color::FromRGB(240, 160, 200), Color::FromRGB(60, 50, 100)},  // temple
    {Color::FromRGB(80, 85, 95), Color::FromRGB(60, 60, 70), Color::FromRGB(40, 44, 56)},        // to come
}};

// The tear of map 3's page; copies of it are made from the same template.
const engine::Template& TearTemplate() {
    // Built on the first call and shared from then on. The callback captures nothing and asks for
    // the current engine each time it runs, so the long-lived template does not hold on to an
    // engine from an earlier call.
    static const engine::Template t{"Tear", [](engine::Transform* parent) {
                                        engine::Engine& e = *engine::Engine::Current();
                                        Image* tear =
                                            Picture(e, "nuocmat", parent->gameObject, {-20, -30}, {24, 32},
                                                    kCircle, Color::FromRGB(120, 200, 255));
                                        return tear->gameObject;
                                    }};
    return t;
}

// A picture part, turned by `degrees` about its centre.
Image* Shape(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 at, Vec2 size,
             const std::string& sprite, Color color, float degrees = 0) {
    Image* img = Picture(e, name, parent, at, size, sprite, color);
    if (degrees != 0) img->transform()->SetLocalEulerAngles({0, 0, degrees});
    return img;
}

// Map 1: a red barn with its gable roof, a fence, a haystack, rows of crops and a chicken.
void DrawFarm(engine::Engine& e, GameObject* page) {
    // Drawn back to front, in coordinates from the centre of the 820 by 900 page: x runs from -410
    // to 410, y from -450 to 450. FarHill spans y -60 to 180 and the ground, created later,
    // reaches up to 90, so just the top of the hill shows.
    Shape(e, page, "FarHill", {-200, 60}, {420, 240}, kCircle, Color::FromRGB(120, 185, 90));
    Shape(e, page, "FarHill2", {220, 50}, {380, 210}, kCircle, Color::FromRGB(110, 175, 85));
    Shape(e, page, "Ground", {0, -120}, {820, 420}, kBox, Color::FromRGB(96, 160, 70));
    // Four rows, 52 apart and each 60 narrower than the one above: y -120 with width 700 down to y
    // -276 with width 520.
    for (int i = 0; i < 4; ++i)
        Shape(e, page, "Crops", {-40, -120 - 52.0f * i}, {700 - 60.0f * i, 22}, kBar,
              Color::FromRGB(70, 130, 50));
    // The barn: a diamond behind the wall reads as its gable.
    Shape(e, page, "Roof", {170, 120}, {190, 190}, kSquare, Color::FromRGB(120, 40, 35), 45);
    // Has to follow the roof. The 190 square on its corner is about 269 across, nearly the wall's
    // 270, and the wall covers it up to y 130; what remains is a gable with its tip near 254.
    Shape(e, page, "Barn", {170, 30}, {270, 200}, kPanel, Color::FromRGB(200, 55, 45));
    Shape(e, page, "DoorFrame", {170, -10}, {130, 130}, kPanel, Color::FromRGB(245, 240, 230));
    // 104 inside the frame's 130 leaves a border of 13 on each side.
    Shape(e, page, "Door", {170, -10}, {104, 104}, kPanel, Color::FromRGB(120, 70, 40));
    Shape(e, page, "DoorX1", {170, -10}, {130, 14}, kBar, Color::FromRGB(245, 240, 230), 45);
    Shape(e, page, "DoorX2", {170, -10}, {130, 14}, kBar, Color::FromRGB(245, 240, 230), -45);
    Shape(e, page, "Loft", {170, 160}, {60, 60}, kCircle, Color::FromRGB(245, 240, 230));
    // The fence along the left, and the haystack behind it.
    Shape(e, page, "Hay", {-230, 20}, {190, 150}, kCircle, Color::FromRGB(235, 200, 90));
    Shape(e, page, "HayTop", {-230, 80}, {120, 90}, kCircle, Color::FromRGB(245, 215, 110));
    for (int i = 0; i < 6; ++i)
        Shape(e, page, "Post", {-370 + 60.0f * i, -40}, {18, 100}, kBar, Color::FromRGB(245, 240, 230));
    // The rails are fitted to the posts: those stand at x -370 to -70, whose middle is -220, and a
    // width of 330 reaches 15 past the outer post centres. Change the number or spacing of the
    // posts and both rails need new figures.
    Shape(e, page, "Rail", {-220, -20}, {330, 14}, kBar, Color::FromRGB(245, 240, 230));
    Shape(e, page, "Rail", {-220, -60}, {330, 14}, kBar, Color::FromRGB(245, 240, 230));
    // A chicken in front: the farm's bombs come from these.
    Shape(e, page, "Chicken", {-60, -220}, {90, 76}, kCircle, Color::White());
    Shape(e, page, "Head", {-10, -180}, {46, 46}, kCircle, Color::White());
    Shape(e, page, "Comb", {-6, -154}, {22, 18}, kCircle, kRed);
    Shape(e, page, "Beak", {16, -184}, {20, 12}, kPanel, Color::FromRGB(250, 170, 40));
    Shape(e, page, "Eye", {-4, -176}, {9, 9}, kCircle, Color::FromRGB(30, 30, 40));
}

// Map 2: a mountain with a timbered mine mouth, rails coming out of it and a cart of gold.
void DrawMine(engine::Engine& e, GameObject* page) {
    Shape(e, page, "Peak", {-170, 60}, {320, 320}, kSquare, Color::FromRGB(110, 86, 74), 45);
    Shape(e, page, "Peak2", {200, 40}, {280, 280}, kSquare, Color::FromRGB(92, 72, 62), 45);
    // The cap shares its tip with the peak. Half the diagonal of 320 is about 226, so the peak
    // ends near 60 + 226 = 286; half that of 110 is about 78, and 208 + 78 is 286 too. Move or
    // resize one and the other must follow.
    Shape(e, page, "Snow", {-170, 208}, {110, 110}, kSquare, Color::FromRGB(240, 235, 230), 45);
    Shape(e, page, "Ground", {0, -120}, {820, 420}, kBox, Color::FromRGB(150, 110, 70));
    // The mine mouth: a dark arch in a frame of beams.
    Shape(e, page, "Arch", {0, 40}, {200, 200}, kCircle, Color::FromRGB(30, 24, 22));
    // Its top edge, -30 + 70 = 40, lies on the widest line of the circle. Both have the same
    // colour and a width of 200, so they merge into one arch with straight sides.
    Shape(e, page, "Mouth", {0, -30}, {200, 140}, kPanel, Color::FromRGB(30, 24, 22));
    Shape(e, page, "PostL", {-110, -20}, {30, 200}, kBar, Color::FromRGB(120, 78, 40));
    Shape(e, page, "PostR", {110, -20}, {30, 200}, kBar, Color::FromRGB(120, 78, 40));
    Shape(e, page, "Beam", {0, 85}, {270, 34}, kBar, Color::FromRGB(140, 92, 50));
    Shape(e, page, "Lamp", {-150, 40}, {46, 46}, kCircle, Color::FromRGB(255, 220, 90));
    Shape(e, page, "LampGlow", {-150, 40}, {110, 110}, kCircle, Color::FromRGB(255, 220, 90, 70));
    // The rails run down toward the viewer, with their sleepers across.
    for (int i = 0; i < 5; ++i)
        Shape(e, page, "Sleeper", {0, -110 - 48.0f * i}, {130 + 40.0f * i, 16}, kBar,
              Color::FromRGB(100, 66, 36));
    // The sleepers widen from 130 at y -110 to 290 at y -302, which gives the track its depth. The
    // rails come after them in order to lie on top.
    Shape(e, page, "RailL", {-62, -200}, {12, 250}, kBar, Color::FromRGB(170, 170, 180), -10);
    Shape(e, page, "RailR", {62, -200}, {12, 250}, kBar, Color::FromRGB(170, 170, 180), 10);
    // The cart of gold on the right.
    for (int i = 0; i < 5; ++i)
        Shape(e, page, "Nugget", {205 + 26.0f * (i - 2), -120 + (i % 2) * 14.0f}, {40, 36}, kCircle, kGold);
    // Created after the nuggets so that it hides their lower parts: its rim is at -170 + 50 =
    // -120, the height of the centres of the lower nuggets, and the gold seems to heap up out of
    // the cart.
    Shape(e, page, "Cart", {210, -170}, {190, 100}, kPanel, Color::FromRGB(90, 80, 80));
    Shape(e, page, "CartBand", {210, -150}, {190, 16}, kBar, Color::FromRGB(60, 55, 55));
    Shape(e, page, "WheelL", {160, -225}, {50, 50}, kCircle, Color::FromRGB(40, 36, 36));
    Shape(e, page, "WheelR", {260, -225}, {50, 50}, kCircle, Color::FromRGB(40, 36, 36));
    Shape(e, page, "Pick", {-250, -200}, {16, 150}, kBar, Color::FromRGB(120, 78, 40), 30);
    Shape(e, page, "PickHead", {-212, -140}, {110, 20}, kBar, Color::FromRGB(170, 170, 180), 30);
}

// Map 3: a temple under the moon, its roofs in tiers; its round windows are the weeping eyes.
void DrawTemple(engine::Engine& e, GameObject* page) {
    // Vec2 is spelled out for each entry because a range-for cannot deduce a type from bare nested
    // braces.
    for (Vec2 at :
         {Vec2{-320, 400}, Vec2{-200, 330}, Vec2{-340, 240}, Vec2{90, 410}, Vec2{330, 200}, Vec2{-60, 300}})
        Shape(e, page, "Star", at, {12, 12}, kCircle, Color::FromRGB(250, 245, 220));
    Shape(e, page, "Moon", {260, 330}, {140, 140}, kCircle, Color::FromRGB(250, 240, 200));
    // Painted in the sky colour of the third entry of kMapLooks, so it bites a crescent out of the
    // moon. If that sky changes, this colour has to change with it, or the disc becomes visible.
    Shape(e, page, "MoonShade", {295, 350}, {120, 120}, kCircle, Color::FromRGB(60, 50, 100));
    Shape(e, page, "Ground", {0, -120}, {820, 420}, kBox, Color::FromRGB(90, 70, 100));
    // Steps up to the hall.
    Shape(e, page, "Step3", {0, -235}, {560, 40}, kPanel, Color::FromRGB(180, 170, 160));
    // The steps are 40 tall but 35 apart, so each covers 5 of the one below and no gap opens
    // between them. They are created from the bottom up for that reason.
    Shape(e, page, "Step2", {0, -200}, {500, 40}, kPanel, Color::FromRGB(200, 190, 180));
    Shape(e, page, "Step1", {0, -165}, {440, 40}, kPanel, Color::FromRGB(215, 205, 195));
    // The hall and its pillars.
    Shape(e, page, "Hall", {0, -30}, {380, 240}, kPanel, Color::FromRGB(170, 60, 60));
    for (int i = 0; i < 4; ++i)
        Shape(e, page, "Pillar", {-150 + 100.0f * i, -40}, {28, 230}, kBar, Color::FromRGB(120, 30, 35));
    Shape(e, page, "Gate", {0, -90}, {90, 120}, kPanel, Color::FromRGB(50, 30, 40));
    // Tiered roofs, the lowest widest, with their upturned ends.
    const float roofs[3][3] = {{100, 500, 44}, {230, 380, 40}, {340, 250, 36}};
    for (int i = 0; i < 3; ++i) {
        // A row holds the height of the roof's centre, its width and its thickness. For the
        // lowest, {100, 500, 44}, the tips land at x -250 and 250, y 114.
        const float y = roofs[i][0], w = roofs[i][1], h = roofs[i][2];
        Shape(e, page, "Roof", {0, y}, {w, h}, kPanel, Color::FromRGB(60, 40, 70));
        Shape(e, page, "TipL", {-w / 2, y + 14}, {44, 18}, kBar, Color::FromRGB(60, 40, 70), 25);
        Shape(e, page, "TipR", {w / 2, y + 14}, {44, 18}, kBar, Color::FromRGB(60, 40, 70), -25);
        // The storey between two roofs. Above the lowest it is 500 * 0.62 = 310 wide and spans y
        // 115 to 215, touching both that roof (top at 122) and the next (bottom at 210). The last
        // roof carries the spire instead.
        if (i < 2) Shape(e, page, "Tier", {0, y + 65}, {w * 0.62f, 100}, kPanel, Color::FromRGB(185, 70, 70));
    }
    Shape(e, page, "Spire", {0, 390}, {26, 90}, kBar, kGold);
    Shape(e, page, "SpireBall", {0, 440}, {40, 40}, kCircle, kGold);
    Shape(e, page, "LanternL", {-250, -60}, {44, 60}, kPanel, Color::FromRGB(255, 170, 70));
    Shape(e, page, "LanternR", {250, -60}, {44, 60}, kPanel, Color::FromRGB(255, 170, 70));
}

// Map 4, still to come: fog over a grey land and a question.
void DrawComingSoon(engine::Engine& e, GameObject* page) {
    Shape(e, page, "Ground", {0, -120}, {820, 420}, kBox, Color::FromRGB(80, 85, 95));
    // Both fogs are translucent and lie over the ground; the question mark comes last so that they
    // do not veil it.
    Shape(e, page, "Fog", {-170, 0}, {460, 160}, kCircle, Color::FromRGB(120, 125, 135, 160));
    Shape(e, page, "Fog2", {190, -80}, {420, 140}, kCircle, Color::FromRGB(120, 125, 135, 140));
    Label(e, "Question", page, {0, 150}, {300, 300}, "?", 260, Color::FromRGB(150, 155, 170));
}

GameObject* BuildMapPage(engine::Engine& e, GameObject* selector, int index) {
    // `index` counts from 0 and must be 0 to 3, while the object names and DecoMap count from 1.
    // The page is layered as sky, picture, banner, then the eyes or the lock where it has them.
    const MapLook& look = kMapLooks[static_cast<size_t>(index)];
    GameObject* page =
        UIFactory::CreateRect(e, "Map" + std::to_string(index + 1), selector, {0, 0}, {820, 900})->gameObject;
    // A little picture of the map, under its sky.
    Picture(e, "Sky", page, {0, 120}, {820, 660}, kBox, look.sky);
    if (index == 0) {
        Picture(e, "Sun", page, {250, 300}, {150, 150}, kCircle, kGold);
        DrawFarm(e, page);
    } else if (index == 1) {
        Picture(e, "Sun", page, {280, 330}, {130, 130}, kCircle, Color::FromRGB(255, 236, 170));
        DrawMine(e, page);
    } else if (index == 2) {
        DrawTemple(e, page);
    } else {
        DrawComingSoon(e, page);
    }
    // DecoMap is asked for maps 1 to 3 alone; the fourth page brings its own text.
    const std::string name = index < 3 ? DecoMap::MapName(index + 1) : "Map 4: Coming soon";
    Image* banner = Picture(e, "Banner", page, {0, -380}, {820, 130}, kPanel, kShade);
    Label(e, "NameTxt", banner->gameObject, {0, 0}, {800, 120}, name, 54, kGold);

    if (index == 2) {
        // The temple's round windows weep: they pulse, and tears fall from one onto the steps.
        auto* anim = page->AddComponent<UIAnimMap3>();
        // The eyes sit on the lowest storey of the temple, which spans y 115 to 215; at 76 tall
        // around y 175 they reach from 137 to 213. Changing the roofs means checking these
        // positions.
        Image* eye1 = Picture(e, "ob1", page, {-55, 175}, {76, 76}, kCircle, Color::FromRGB(255, 240, 200));
        Image* eye2 = Picture(e, "ob2", page, {55, 175}, {76, 76}, kCircle, Color::FromRGB(255, 240, 200));
        Picture(e, "Pupil", eye1->gameObject, {0, -6}, {34, 34}, kCircle, Color::FromRGB(30, 30, 40));
        Picture(e, "Pupil", eye2->gameObject, {0, -6}, {34, 34}, kCircle, Color::FromRGB(30, 30, 40));
        anim->ob1 = eye1->transform();
        anim->ob2 = eye2->transform();
        anim->nuocmat = e.Instantiate(TearTemplate(), eye1->transform());
        // The tear starts hidden; UIAnimMap3 keeps the pointer to it.
        anim->nuocmat->SetActive(false);
        // Shares the tear's x of -20 and lies 300 below its -30, both measured from the eye, so
        // the path is straight down. On the page that is y 175 - 330 = -155, on the top step,
        // which spans -185 to -145.
        anim->target =
            UIFactory::CreateRect(e, "target", eye1->gameObject, {-20, -330}, {10, 10})->transform();
    }
    if (index > 0) {
        // Built last, so it covers the picture, the banner and the eyes. The first map gets no
        // lock.
        GameObject* lock = UIFactory::CreateStretched(e, "lockImg", page)->gameObject;
        // This constructor takes fractions from 0 to 1, unlike FromRGB with its 0 to 255.
        lock->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
        Picture(e, "Lock", lock, {0, 60}, {220, 220}, "ui/lock");
        Label(e, "LockTxt", lock, {0, -110}, {700, 90},
              index < 3 ? "Win the previous map to open it" : "More to come", 44);
    }
    return page;
}

GameObject* BuildMapSelector(engine::Engine& e, GameObject* home) {
    GameObject* area = UIFactory::CreateRect(e, "UIMap", home, {0, 150}, {1000, 900})->gameObject;
    area->SetActive(false);  // switched on once the pages exist, so its first showing selects a map
    auto* selector = area->AddComponent<UIMap>();
    // The order in Maps is the order of the maps: Maps[0] is map 1.
    for (int i = 0; i < 4; ++i) selector->Maps.push_back(BuildMapPage(e, area, i));
    // The arrows come after the pages because they overlap them: the left one's inner edge is at x
    // -400 and the page begins at -410.
    engine::Button* prev = Button(e, "PrevBtn", area, {-455, 0}, {110, 180}, kShade, "<", 90);
    // The listener holds a plain pointer. The button is a child of the object that carries the
    // selector, so the two belong to the same tree.
    prev->onClick.AddListener([selector] { selector->PrevBtn(); });
    engine::Button* next = Button(e, "NextBtn", area, {455, 0}, {110, 180}, kShade, ">", 90);
    next->onClick.AddListener([selector] { selector->NextBtn(); });
    return area;
}

// ---- settings ----

engine::Transform* BuildToggle(engine::Engine& e, GameObject* content, const std::string& name,
                               const std::string& label, float y) {
    // ON and OFF occupy the same spot, and OFF, created later, covers ON while both are active.
    // The row's transform is returned so that BuildSettings can give UISetting the pair as one
    // unit.
    GameObject* row = UIFactory::CreateRect(e, name, content, {0, y}, {760, 150})->gameObject;
    Label(e, "Label", row, {-170, 0}, {420, 120}, label, 58, Color::White());
    Button(e, "OnBtn", row, {230, 0}, {240, 110}, kGreen, "ON", 52);
    Button(e, "OffBtn", row, {230, 0}, {240, 110}, kGrey, "OFF", 52);
    return &row->transform;
}

// Needs a finished `menu`: its pointer goes into the listeners and its UISetting field is filled
// here. The canvas is returned still active, and the caller switches it off.
GameObject* BuildSettings(engine::Engine& e, UIMenu* menu) {
    GameObject* canvas = UIFactory::CreateCanvas(e, "UISetting", 20);
    auto* setting = canvas->AddComponent<UISetting>();
    // The cover takes every touch: the run behind must not be resumed through the panel.
    GameObject* ui = UIFactory::CreateStretched(e, "UI", canvas)->gameObject;
    // Added directly and not through Picture, which would turn raycastTarget off and let touches
    // pass.
    ui->AddComponent<Image>()->color = kCover;
    Image* box =
        UIFactory::CreateImage(e, "Content", ui, {0, 0}, {900, 1100}, Color::FromRGB(34, 40, 58), kBox);
    GameObject* content = box->gameObject;
    Label(e, "Title", content, {0, 450}, {800, 120}, "SETTINGS", 80, kGold);
    // Rows of 150 stand 170 apart, leaving 20 between them; another row would belong at y -240 and
    // run into the buttons at -330.
    setting->MusicBtn = BuildToggle(e, content, "MusicBtn", "Music", 270);
    setting->SoundBtn = BuildToggle(e, content, "SoundBtn", "Sound", 100);
    setting->VibrationBtn = BuildToggle(e, content, "VibrationBtn", "Vibration", -70);

    // Home and Resume share a parent so that they can be shown or hidden together. They stand at
    // the same height as Back and overlap it: Home covers x -370 to -30, Back -200 to 200. The
    // group and Back are therefore alternatives, not to be shown at once.
    GameObject* inGame = UIFactory::CreateRect(e, "InGame", content, {0, -330}, {800, 200})->gameObject;
    engine::Button* home = Button(e, "HomeBtn", inGame, {-200, 0}, {340, 140}, kRed, "Home", 56);
    home->onClick.AddListener([setting] { setting->HomeBtn(); });
    engine::Button* resume = Button(e, "CloseBtn", inGame, {200, 0}, {340, 140}, kGreen, "Resume", 56);
    resume->onClick.AddListener([setting] { setting->CloseBtn(); });

    engine::Button* back = Button(e, "BackBtn", content, {0, -330}, {400, 140}, kBlue, "Back", 56);
    // Back goes through the menu, whereas Home and Resume call the settings component itself.
    back->onClick.AddListener([menu] { menu->ShowUISetting(false); });
    engine::Button* gdpr = Button(e, "GDPR", content, {0, -470}, {400, 100}, kGrey, "Privacy", 44);
    gdpr->onClick.AddListener([menu] { menu->OnCornfirmAds(); });
    setting->gdprButton = gdpr->gameObject;
    menu->UISetting = setting;
    return canvas;
}

// ---- the run's loading screen ----

void BuildLoadingScreen(engine::Engine& e, LevelLoader* loader) {
    // `loader` is used without a null check, and its `start` must already hold its value, since
    // the runner is placed by it below.
    GameObject* canvas = UIFactory::CreateCanvas(e, "LoadingScreen", 30);
    canvas->AddComponent<Image>()->color = kSky;
    Label(e, "Title", canvas, {0, 300}, {1000, 160}, "SWARMBREAK", 110, kGold);
    Label(e, "Hint", canvas, {0, 160}, {1000, 80}, "Steer with the stick; your skills fire by themselves", 38,
          Color::FromRGB(200, 210, 230));
    // The bar is 450 wide: the runner's 0 % and 100 % stand at its two ends.
    GameObject* bar = UIFactory::CreateRect(e, "Bar", canvas, {0, -200}, {470, 56})->gameObject;
    Picture(e, "Back", bar, {0, 0}, {470, 56}, kBar, kShade);
    Image* fill = Picture(e, "LoadingBar", bar, {0, 0}, {450, 40}, kBar, kGreen);
    // A filled image reveals part of the sprite and leaves the box at full size: a fillAmount of
    // 0.5 shows 225 of the 450. It starts at 0, matching the "0%" text.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    loader->loadingImg = fill;
    loader->loadingTxt = Label(e, "LoadingTxt", bar, {0, -80}, {300, 70}, "0%", 48);
    // The runner: a little figure that runs along the top of the bar.
    GameObject* runner = UIFactory::CreateRect(e, "Runner", bar, {loader->start, 34}, {60, 90})->gameObject;
    Picture(e, "Body", runner, {0, 10}, {40, 56}, kPanel, kBlue);
    Picture(e, "Head", runner, {0, 52}, {34, 34}, kCircle, Color::FromRGB(250, 210, 170));
    runner->AddComponent<UIAnimScale>();
    loader->character = runner;
    // The screen is hidden once built, so this pointer is how the loader gets at it.
    loader->loadingScreen = canvas;
    canvas->SetActive(false);
}

}  // namespace

// Call it with a valid loader, whose loading-screen fields are filled along the way. On return the
// home page and the map selector are active, while the settings and the loading screen are built
// but switched off.
UIMenu* BuildMenuScreens(engine::Engine& e, LevelLoader* loader) {
    // A named local, so the scope lasts until the function returns; an unnamed temporary would end
    // on this very line.
    engine::Engine::ConstructionScope scope(e);
    // Sprites go into the atlas ahead of the first widgets that refer to them by name.
    DrawHudSprites(e);
    DrawMenuSprites(e);
    GameObject* canvas = UIFactory::CreateCanvas(e, "MenuCanvas");
    auto* menu = canvas->AddComponent<UIMenu>();

    GameObject* home = UIFactory::CreateStretched(e, "UIHome", canvas)->gameObject;
    home->AddComponent<Image>()->color = kSky;
    menu->UIHome = home;
    Label(e, "Title", home, {0, -150}, {1000, 150}, "SWARMBREAK", 120, kGold, kTop);
    GameObject* map = BuildMapSelector(e, home);

    engine::Button* play = Button(e, "PlayBtn", home, {0, 230}, {560, 190}, kGreen, "PLAY", 96, kBottom);
    play->onClick.AddListener([menu] { menu->PlayBtn(); });
    menu->PlayBtnOb = play->gameObject;

    // Links to the pages between runs, above the play button.
    struct Link {
        const char* name;
        const char* label;
        const char* icon;
        float x;
    };
    // The order is shared with linkObs and pages below: entry i opens pages[i], and the
    // achievement marker relies on linkObs[1]. Reorder all of them together. At 340 apart, the 310
    // wide buttons leave gaps of 30.
    const Link links[] = {{"AbilitiesBtn", "Abilities", "ability/Power", -340},
                          {"AchievementsBtn", "Achievements", "achievement/1", 0},
                          {"ShopBtn", "Shop", "shop/FreeGold", 340}};
    // The buttons are kept because their listeners can be added only after the pages exist.
    GameObject* linkObs[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = UIFactory::CreateButton(e, links[i].name, home, {links[i].x, 470}, {310, 170},
                                                    kShade, kPanel, {}, 40, kBottom);
        Picture(e, "Icon", b->gameObject, {0, 22}, {96, 96}, links[i].icon);
        Label(e, "Label", b->gameObject, {0, -56}, {300, 50}, links[i].label, 38);
        linkObs[i] = b->gameObject;
    }

    engine::Button* settings = UIFactory::CreateButton(e, "SettingBtn", home, {-30, -30}, {130, 130}, kShade,
                                                       kPanel, {}, 40, kTopRight);
    Picture(e, "Icon", settings->gameObject, {0, 0}, {96, 96}, "ui/settings");
    settings->onClick.AddListener([menu] { menu->ShowUISetting(true); });
    // The marker of an achievement ready to claim, on the achievements link.
    Image* marker =
        Picture(e, "NotificaltionImg", linkObs[1], {-10, -10}, {56, 56}, kCircle, kRed, kTopRight);
    Label(e, "Mark", marker->gameObject, {0, 0}, {56, 56}, "!", 44);
    // UIMenu gets the marker, which stays hidden to begin with.
    menu->NotificaltionImg = marker->gameObject;
    marker->gameObject->SetActive(false);

    // The balance stays on every page between runs; a run hides it.
    Image* coin =
        UIFactory::CreateImage(e, "UICoin", canvas, {30, -30}, {360, 110}, kShade, kPanel, kTopLeft);
    // CreateImage is called directly here, so this is set by hand. The plate ends up above the
    // pages and would otherwise take touches meant for whatever lies under it.
    coin->raycastTarget = false;
    Picture(e, "Icon", coin->gameObject, {-120, 0}, {80, 80}, "ui/coin");
    // Left aligned so that the number grows to the right as it gets longer. The text box begins at
    // 40 - 120 = -80, exactly where the icon ends.
    menu->coinTxt = UIFactory::CreateText(e, "coinTxt", coin->gameObject, {40, 0}, {240, 90}, "0", 56,
                                          TextAnchor::MiddleLeft, kGold);
    menu->UICoin = coin->gameObject;

    // The coin burst of the pages' payouts: a hidden coin that copies fly from, to the balance.
    Image* burstCoin = Picture(e, "CoinImg", canvas, {0, 0}, {70, 70}, "ui/coin");
    burstCoin->gameObject->SetActive(false);
    // Must exist before the achievement and shop pages, whose builders take it as an argument.
    auto* burst = canvas->AddComponent<UIAnimCoin>();
    burst->coinImg = burstCoin->gameObject;
    burst->target = coin->transform();
    GameObject* pages[3] = {BuildAbilityPage(e, canvas, home), BuildAchievementPage(e, canvas, home, burst),
                            BuildShopPage(e, canvas, home, burst)};
    for (int i = 0; i < 3; ++i) {
        GameObject* page = pages[i];
        // `home` and `page` are captured by value, and `page` is a fresh local in each turn, so
        // each link keeps its own page. The array itself is gone once this function returns and
        // must not be captured by reference.
        linkObs[i]->GetComponent<engine::Button>()->onClick.AddListener([home, page] {
            // Without an audio manager the click is silent, but the page still opens.
            if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
            home->SetActive(false);
            page->SetActive(true);
        });
    }
    // The balance draws above the pages.
    coin->transform()->SetAsLastSibling();

    GameObject* settingsCanvas = BuildSettings(e, menu);
    // The menu holds both the settings component, set in BuildSettings, and the canvas object, set
    // here.
    menu->UISettingOb = settingsCanvas;
    settingsCanvas->SetActive(false);
    BuildLoadingScreen(e, loader);
    // BuildMapSelector left the selector inactive. Switching it on at the very end means that its
    // first showing finds the four pages in place and the menu's fields filled.
    map->SetActive(true);
    return menu;
}

}  // namespace game::content
