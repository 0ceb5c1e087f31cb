#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/content/SoundBank.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIAnimButtonClick.h"
#include "game/ui/UIAnimCoin.h"
#include "game/ui/UIAnimRotate.h"
#include "game/ui/UIAnimScale.h"
#include "game/ui/UIAnimShowCard.h"
#include "game/ui/UIAnimShowUI.h"
#include "game/ui/UIAnimTapToPlay.h"
#include "game/ui/UIAnimTween.h"

using namespace engine;
using namespace game;

namespace {

// One canvas on a 540 x 960 screen (half the 1080 x 1920 reference, so a canvas unit is half a
// pixel), stepped at 60 frames per second. Most cases run with the game paused, as the pause and
// end-of-run screens do, since these animations must play on real time.
class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        UISystem::Get(e).drawingEnabled = false;
        UISystem::Get(e).drawList().screenSize = {540, 960};
        canvas = UIFactory::CreateCanvas(e, "Canvas");
    }

    RectTransform* Rect(const std::string& name, Vec2 pos = {0, 0}, GameObject* parent = nullptr) {
        return UIFactory::CreateRect(e, name, parent ? parent : canvas, pos, {200, 200});
    }
    // Adds a component whose scene fields are set before it wakes and is shown, as a screen
    // build does.
    template <class T, class Setup>
    T* Add(GameObject* go, Setup setup) {
        Engine::ConstructionScope scope(e);
        T* c = go->AddComponent<T>();
        setup(*c);
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(1.0f / 60);
    }
    AudioPlayer* ButtonSound() {
        if (!audio) {
            Engine::ConstructionScope scope(e);
            audio = e.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
            audio->audioClips = content::SoundBank::Clips();
        }
        return audio->soundDictionary.at(soundType::UI_Button).Get();
    }

    Engine e{5};
    GameObject* canvas = nullptr;
    AudioManager* audio = nullptr;
};

void ExpectVec(Vec2 actual, Vec2 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// ---- entrances ----------------------------------------------------------------------------------

TEST_F(AnimTest, ScaleEntrancePopsInOverAQuarterSecondWhenNoTimeIsSet) {
    e.time.timeScale = 0;
    GameObject* popup = Rect("Popup")->gameObject;
    popup->transform.SetLocalScale(Vec3(0));
    auto* anim = Add<UIAnimTween>(popup, [](UIAnimTween& a) { a.isScale = true; });
    EXPECT_FLOAT_EQ(anim->timeDelay, 0.25f);

    Frames(13);  // 0.217 s
    EXPECT_GT(popup->transform.localScale().x, 0.5f);
    EXPECT_LT(popup->transform.localScale().x, 1.0f);
    Frames(3);  // 0.267 s
    EXPECT_EQ(popup->transform.localScale(), Vec3(1));

    // Hidden, it collapses, so the next show pops in again.
    popup->SetActive(false);
    EXPECT_EQ(popup->transform.localScale(), Vec3(0));
    popup->SetActive(true);
    Frames(6);
    EXPECT_GT(popup->transform.localScale().x, 0.0f);
    EXPECT_LT(popup->transform.localScale().x, 1.0f);
    Frames(10);
    EXPECT_EQ(popup->transform.localScale(), Vec3(1));

    // Only a collapsed panel pops: one shown at another scale keeps it.
    popup->SetActive(false);
    popup->transform.SetLocalScale(Vec3(0.5f));
    popup->SetActive(true);
    Frames(20);
    EXPECT_EQ(popup->transform.localScale(), Vec3(0.5f));
}

TEST_F(AnimTest, MoveEntranceSlidesBackToItsPlaceFromTheFirstFlaggedSide) {
    struct Case {
        const char* name;
        bool down, up, left, right;
        Vec2 shift;
    } cases[] = {
        {"down: from above", true, false, false, false, {0, 300}},
        {"up: from below", false, true, false, false, {0, -300}},
        {"left: from the left", false, false, true, false, {-300, 0}},
        {"right: from the right", false, false, false, true, {300, 0}},
        {"down wins over left", true, false, true, false, {0, 300}},
        {"left wins over right", false, false, true, true, {-300, 0}},
    };
    e.time.timeScale = 0;
    const Vec2 home{50, 80};
    for (const Case& c : cases) {
        RectTransform* rect = Rect(c.name, home);
        Add<UIAnimTween>(rect->gameObject, [&](UIAnimTween& a) {
            a.value = 300;
            a.timeDelay = 0.5f;
            a.ease = Ease::Linear;
            a.isDown = c.down;
            a.isUp = c.up;
            a.isLeft = c.left;
            a.isRight = c.right;
        });
        ExpectVec(rect->anchoredPosition, home + c.shift, 1e-3f, c.name);
        Frames(15);
        ExpectVec(rect->anchoredPosition, home + c.shift * 0.5f, 1, c.name);
        // Hidden half-way, it is put home, so showing it again slides to the same place.
        rect->gameObject->SetActive(false);
        ExpectVec(rect->anchoredPosition, home, 1e-3f, c.name);
        rect->gameObject->SetActive(true);
        ExpectVec(rect->anchoredPosition, home + c.shift, 1e-3f, c.name);
        Frames(31);
        ExpectVec(rect->anchoredPosition, home, 1e-3f, c.name);
    }
}

TEST_F(AnimTest, CardsComeInFromTheSideOneAfterAnother) {
    e.time.timeScale = 0;
    GameObject* group = Rect("Cards")->gameObject;
    const std::vector<Vec2> homes = {{-300, 100}, {0, 100}, {300, -200}};
    std::vector<GameObject*> cards;
    for (size_t i = 0; i < homes.size(); ++i)
        cards.push_back(Rect("Card" + std::to_string(i), homes[i], group)->gameObject);
    auto* anim = Add<UIAnimShowCard>(group, [&](UIAnimShowCard& a) { a.cards = cards; });
    ASSERT_EQ(anim->defaultPos.size(), 3u);
    EXPECT_EQ(anim->defaultPos[2], Vec3(300, -200, 0));

    auto at = [&](size_t i) { return cards[i]->GetComponent<RectTransform>()->anchoredPosition; };
    auto expectAside = [&](const char* when) {
        for (size_t i = 0; i < cards.size(); ++i) ExpectVec(at(i), {2000, homes[i].y}, 1e-3f, when);
    };
    expectAside("as the group is shown");
    // The frame on which each card settles for good: 0.25, 0.5 and 0.75 s at 60 frames a second.
    std::vector<int> settled(cards.size(), 0);
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        for (size_t i = 0; i < cards.size(); ++i)
            if (at(i) != homes[i]) settled[i] = frame + 1;
    }
    EXPECT_EQ(settled, (std::vector<int>{15, 30, 45}));

    group->SetActive(false);
    expectAside("once hidden");
    group->SetActive(true);
    Frames(46);
    for (size_t i = 0; i < cards.size(); ++i) ExpectVec(at(i), homes[i], 1e-3f, "shown again");
}

TEST_F(AnimTest, PanelDropsInSquashesAndLeavesBeforeItsScreenIsHidden) {
    e.time.timeScale = 0;
    GameObject* screen = Rect("UIPause")->gameObject;
    RectTransform* board = Rect("Board", {0, 0}, screen);
    auto* anim = Add<UIAnimShowUI>(board->gameObject, [](UIAnimShowUI& a) { a.delayTime = 0.4f; });
    auto scale = [&] { return Vec2(board->transform()->localScale()); };

    // In: down to nextPos within 0.1 s, then three squash-and-stretch steps of 0.4 s.
    Frames(3);
    ExpectVec(board->anchoredPosition, {0, -245}, 1, "half-way in");
    Frames(3);
    ExpectVec(board->anchoredPosition, {0, -490}, 1e-3f, "in");
    const struct {
        int frame;  // from the show
        Vec2 scale;
    } squash[] = {{30, {1.2f, 0.5f}}, {54, {0.5f, 1.2f}}, {78, {1, 1}}};
    int frame = 6;
    for (const auto& step : squash) {
        Frames(step.frame - frame);
        frame = step.frame;
        ExpectVec(scale(), step.scale, 0.04f, "squash at frame " + std::to_string(frame));
    }

    // Out: the click sound and the same squash, up to defaultPos after 0.8 s, the screen hidden
    // at 1 s.
    AudioPlayer* click = ButtonSound();
    anim->StartDisable();
    EXPECT_TRUE(click->isPlaying());
    Frames(24);
    ExpectVec(scale(), {1.2f, 0.5f}, 0.04f, "leaving");
    Frames(23);  // 0.783 s
    ExpectVec(board->anchoredPosition, {0, -490}, 1e-3f, "still in");
    Frames(8);  // 0.917 s
    ExpectVec(board->anchoredPosition, {0, 1000}, 1e-3f, "out");
    Frames(4);  // 0.983 s
    EXPECT_TRUE(screen->activeSelf());
    Frames(2);  // 1.017 s
    EXPECT_FALSE(screen->activeSelf());
    ExpectVec(board->anchoredPosition, {0, 1000}, 1e-3f, "hidden");

    // Shown again, it drops in from where it waits.
    screen->SetActive(true);
    Frames(3);
    ExpectVec(board->anchoredPosition, {0, 255}, 1, "half-way in again");
}

// ---- press and coins -----------------------------------------------------------------------------

TEST_F(AnimTest, ButtonPressSqueezesHoldsReleasesThenShowsItsObject) {
    e.time.timeScale = 0;
    AudioPlayer* click = ButtonSound();
    Button* button = UIFactory::CreateButton(e, "PlayBtn", canvas, {0, 0}, {300, 120});
    GameObject* next = Rect("UISelectMap")->gameObject;
    next->SetActive(false);
    Add<UIAnimButtonClick>(button->gameObject, [&](UIAnimButtonClick& a) {
        a.startTime = 0.1f;
        a.timeScale = 0.2f;
        a.scaleValue = 0.8f;
        a.UIObject = next;
    });

    button->onClick.Invoke();
    EXPECT_TRUE(click->isPlaying());
    const struct {
        int frame;
        float scale;
        bool shown;
    } timeline[] = {
        {3, -1, false},     // squeezing
        {7, 0.8f, false},   // squeezed at 0.1 s
        {17, 0.8f, false},  // held until 0.3 s
        {24, -1, false},    // releasing
        {28, -1, false},    // until 0.5 s
        {31, 1, true},      // released, and the object is shown
    };
    int frame = 0;
    for (const auto& t : timeline) {
        Frames(t.frame - frame);
        frame = t.frame;
        const Vec3 s = button->transform()->localScale();
        const std::string at = "frame " + std::to_string(frame);
        if (t.scale < 0) {
            EXPECT_GT(s.x, 0.8f + 1e-3f) << at;
            EXPECT_LT(s.x, 1 - 1e-3f) << at;
        } else {
            EXPECT_NEAR(s.x, t.scale, 1e-3f) << at;
        }
        EXPECT_FLOAT_EQ(s.x, s.y) << at;
        EXPECT_FLOAT_EQ(s.z, 1) << at;
        EXPECT_EQ(next->activeSelf(), t.shown) << at;
    }
}

TEST_F(AnimTest, CoinBurstScattersSevenCoinsThatFlyToTheTargetAndHide) {
    e.time.timeScale = 0;
    // A full-screen layer with the coins; the gold counter top-left, the pay button below centre.
    RectTransform* layer = UIFactory::CreateStretched(e, "CoinFx", canvas);
    Image* coinImg = UIFactory::CreateImage(e, "Coin", canvas, {0, 0}, {60, 60}, Color::White(), "ui/coin");
    coinImg->gameObject->SetActive(false);
    RectTransform* counter = UIFactory::CreateRect(e, "GoldCounter", canvas, {100, -100}, {200, 80}, {0, 1});
    RectTransform* payButton = Rect("AdsBtn", {0, -500});
    auto* fx = Add<UIAnimCoin>(layer->gameObject, [&](UIAnimCoin& a) {
        a.coinImg = coinImg->gameObject;
        a.target = counter->transform();
    });
    ASSERT_EQ(fx->coins.size(), 7u);
    for (GameObject* coin : fx->coins) {
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(coin->GetComponent<Image>()->sprite, "ui/coin");
    }
    Frames(1);

    // The layer's centre is the canvas centre (1080 x 1920 units), so in its frame the button is
    // at (0, -500) and the counter's pivot, its top-left corner, at (-540 + 100, 960 - 100).
    const Vec2 start{0, -500}, end{-440, 860};
    auto shown = [&] {
        int n = 0;
        for (GameObject* coin : fx->coins) n += coin->activeSelf();
        return n;
    };
    auto pos = [&](int i) { return fx->coins[static_cast<size_t>(i)]->GetComponent<RectTransform>()->anchoredPosition; };
    fx->CoinFx(payButton->transform());
    ExpectVec(pos(0), start, 1e-2f, "first coin");
    Frames(1);
    EXPECT_EQ(shown(), 1);
    // One more coin every 0.05 s, each scattered within 70 units of the button.
    for (int k = 1; k < 7; ++k) {
        Frames(3);
        EXPECT_EQ(shown(), k + 1) << "after " << k * 3 + 1 << " frames";
    }
    Frames(1);  // 0.333 s
    for (int i = 0; i < 7; ++i) EXPECT_LE(glm::length(pos(i) - start), 70.01f) << "coin " << i;
    // The flights start at 0.35 s and take 0.5 to 0.8 s.
    Frames(28);  // 0.8 s
    EXPECT_EQ(shown(), 7);
    Frames(35);  // 1.38 s
    EXPECT_EQ(shown(), 0);
    for (int i = 0; i < 7; ++i) ExpectVec(pos(i), end, 1e-2f, "coin " + std::to_string(i));

    // And the coin really is over the counter on screen.
    fx->coins[0]->SetActive(true);
    UISystem::Get(e).UpdateLayout();
    ExpectVec(fx->coins[0]->GetComponent<RectTransform>()->PivotScreenPoint(), counter->PivotScreenPoint(), 0.05f,
              "on screen");
}

// ---- looping effects -----------------------------------------------------------------------------

TEST_F(AnimTest, LoopingEffectsRunBackAndForthAndOnlyTheTapPromptIgnoresThePause) {
    GameObject* pulse = Rect("Arrow")->gameObject;
    Add<UIAnimScale>(pulse, [](UIAnimScale&) {});
    GameObject* wobble = Rect("Chest")->gameObject;
    GameObject* ob1 = Rect("Lid", {0, 0}, wobble)->gameObject;
    GameObject* ob2 = Rect("Box", {0, 0}, wobble)->gameObject;
    Add<UIAnimRotate>(wobble, [&](UIAnimRotate& a) {
        a.ob1 = ob1;
        a.ob2 = ob2;
    });
    Text* tap = UIFactory::CreateText(e, "TapToPlay", canvas, {0, -600}, {600, 100}, "TAP TO PLAY");
    Add<UIAnimTapToPlay>(tap->gameObject, [](UIAnimTapToPlay&) {});
    auto height = [&] { return pulse->transform.localScale().y; };
    auto rock = [&] { return math::DeltaAngle(0, ob2->transform.localEulerAngles().z); };

    EXPECT_FLOAT_EQ(height(), 0.6f);
    Frames(18);  // 0.3 s
    EXPECT_NEAR(height(), 2, 1e-3f);
    EXPECT_NEAR(tap->color.a, 0.7f, 0.02f);
    EXPECT_GT(math::Angle(ob1->transform.localRotation(), Quat(1, 0, 0, 0)), 0.01f) << "the lid shakes";
    Frames(18);  // 0.6 s: back down
    EXPECT_NEAR(height(), 0.6f, 1e-3f);
    Frames(24);  // 1 s
    EXPECT_NEAR(rock(), 6, 0.05f);
    EXPECT_NEAR(tap->color.a, 1, 0.02f) << "the prompt starts over at full opacity";
    Frames(60);  // 2 s: rocked back
    EXPECT_NEAR(rock(), 0, 0.05f);

    // Paused: the pulse and the wobble rest, the prompt keeps fading.
    Frames(9);
    e.time.timeScale = 0;
    const float heldHeight = height(), heldRock = rock(), alpha = tap->color.a;
    Frames(30);
    EXPECT_FLOAT_EQ(height(), heldHeight);
    EXPECT_FLOAT_EQ(rock(), heldRock);
    EXPECT_NEAR(tap->color.a, alpha > 0.5f ? alpha - 0.5f : alpha + 0.5f, 0.03f);

    // Hidden, the wobble lets go and puts both parts back at rest; shown, it starts again.
    e.time.timeScale = 1;
    wobble->SetActive(false);
    EXPECT_EQ(ob1->transform.localRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(ob2->transform.localRotation(), Quat(1, 0, 0, 0));
    Frames(30);
    EXPECT_EQ(ob2->transform.localRotation(), Quat(1, 0, 0, 0));
    wobble->SetActive(true);
    Frames(30);  // half-way into the first swing: 0.75 of it with the default out-quad
    EXPECT_NEAR(rock(), 4.5f, 0.1f);
}

}  // namespace
