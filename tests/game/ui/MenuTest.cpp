/*
 * Checks the settings toggles and the map selector of the menu. A setting lives in three places
 * that must agree: a static flag on UISetting, a stored preference, and its effect on AudioManager
 * or the panel. The flags and preferences record what is off, so 1 means silent or still. The
 * selector tests compare the current map number with the page shown, its lock and the play button.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "game/content/SoundBank.h"
#include "game/core/GameManager.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UISetting.h"
#include "support/GameFixture.h"

using namespace game;
using engine::Preferences;

namespace {

class MenuTest : public testsupport::GameFixture {
protected:
    // The flags are static and outlast a test, so they are set before each one and put back in the
    // destructor; otherwise a toggle left flipped would leak into the next test.
    MenuTest() {
        UISetting::IsVibrationOff = true;
        UISetting::IsSoundOff = false;
        UISetting::IsMusicOff = false;
    }
    ~MenuTest() override {
        UISetting::IsVibrationOff = true, UISetting::IsSoundOff = false, UISetting::IsMusicOff = false;
    }

    AudioManager* MakeAudio() {
        // The scope stays open until the return, so the clip list is assigned while the object is
        // still under construction.
        engine::Engine::ConstructionScope scope(e);
        auto* m = e.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        m->audioClips = content::SoundBank::Clips();
        return m;
    }
    bool MenuMusicMuted(AudioManager* audio) {
        return audio->musicDictionary.at(soundType::MENU_BGM)->mute();
    }
    bool Shown(const char* toggle, const char* part) {
        return UIMenu::Instance()
            ->UISetting->transform()
            ->Find("UI")
            ->Find("Content")
            ->Find(toggle)
            ->Find(part)
            ->gameObject->activeSelf();
    }
    UIMap* Selector() {
        return UIMenu::Instance()->UIHome->transform.Find("UIMap")->gameObject->GetComponent<UIMap>();
    }
    // Pages count from 0 and maps from 1, so page 2 is map 3.
    bool Locked(int page) {
        return Selector()
            ->Maps[static_cast<size_t>(page)]
            ->transform.Find("lockImg")
            ->gameObject->activeSelf();
    }
    bool PageShown(int page) { return Selector()->Maps[static_cast<size_t>(page)]->activeSelf(); }
    bool PlayShown() { return UIMenu::Instance()->PlayBtnOb->activeSelf(); }
};

TEST_F(MenuTest, TheFirstLaunchStoresItsSettingsAndASavedMusicOffHoldsFromTheFirstNote) {
    AudioManager* audio = MakeAudio();
    e.Step(1.0f / 60);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Preferences::GetInt(UISetting::Vibration, -1), 1);
    EXPECT_EQ(Preferences::GetInt(UISetting::Sound, -1), 0);
    EXPECT_EQ(Preferences::GetInt(UISetting::Music, -1), 0);
    EXPECT_FALSE(MenuMusicMuted(audio));
    EXPECT_TRUE(UISetting::IsVibrationOff);
    // Stands for the end of the first launch: the manager is destroyed, a step carries that out,
    // and the instance is cleared before another manager is made.
    e.Destroy(audio->gameObject);
    e.Step(1.0f / 60);
    AudioManager::ClearInstance();

    // The next launch: music off and vibration on were saved.
    Preferences::SetInt(UISetting::Music, 1);
    Preferences::SetInt(UISetting::Vibration, 0);
    audio = MakeAudio();
    EXPECT_TRUE(MenuMusicMuted(audio));  // muted in the same step that started it playing
    EXPECT_FALSE(audio->IsMusicOn());
    EXPECT_TRUE(audio->IsSoundOn());
    EXPECT_FALSE(UISetting::IsVibrationOff);
}

TEST_F(MenuTest, TogglesFlipStoreAndShowTheirState) {
    AudioManager* audio = MakeAudio();
    LoadMenu();
    UIMenu* menu = UIMenu::Instance();
    ASSERT_NE(menu, nullptr);
    menu->ShowUISetting(true);
    e.Step(1.0f / 60);
    EXPECT_TRUE(Shown("MusicBtn", "OnBtn"));
    EXPECT_FALSE(Shown("MusicBtn", "OffBtn"));
    EXPECT_TRUE(Shown("VibrationBtn", "OffBtn"));
    // In the menu the panel has its back button and not the in-run group.
    engine::Transform* content = menu->UISettingOb->transform.Find("UI")->Find("Content");
    EXPECT_TRUE(content->Find("BackBtn")->gameObject->activeSelf());
    EXPECT_FALSE(content->Find("InGame")->gameObject->activeSelf());

    menu->UISetting->MusicOnBtn();
    EXPECT_EQ(Preferences::GetInt(UISetting::Music), 1);
    EXPECT_TRUE(UISetting::IsMusicOff);
    EXPECT_TRUE(MenuMusicMuted(audio));
    EXPECT_TRUE(Shown("MusicBtn", "OffBtn"));
    // The same button flips the state each time, so the stored value goes from 0 to 1 and back to
    // 0.
    menu->UISetting->MusicOnBtn();
    EXPECT_EQ(Preferences::GetInt(UISetting::Music), 0);
    EXPECT_FALSE(MenuMusicMuted(audio));

    // Vibration starts as off, so its first press stores 0 and turns it on.
    menu->UISetting->VibrationOnBtn();
    EXPECT_EQ(Preferences::GetInt(UISetting::Vibration), 0);
    EXPECT_FALSE(UISetting::IsVibrationOff);
    menu->UISetting->SoundOnBtn();
    EXPECT_EQ(Preferences::GetInt(UISetting::Sound), 1);
    EXPECT_FALSE(audio->IsSoundOn());
}

TEST_F(MenuTest, TheSelectorOpensOnTheLastOpenMapAndLockedMapsOfferNoPlay) {
    LoadMenu();
    GameManager* gm = GameManager::Instance();
    gm->playerData.maps[1].IsOpen = true;
    UIMap* selector = Selector();
    // Switching the selector off and on makes it choose its page again, now that map 2 is open as
    // well.
    selector->gameObject->SetActive(false);
    selector->gameObject->SetActive(true);
    EXPECT_EQ(gm->currentMap, 2);
    EXPECT_TRUE(PageShown(1));
    EXPECT_TRUE(PlayShown());
    EXPECT_TRUE(Locked(2));
    EXPECT_FALSE(Locked(1));

    selector->NextBtn();  // map 3: closed
    EXPECT_EQ(gm->currentMap, 3);
    EXPECT_TRUE(PageShown(2));
    EXPECT_FALSE(PlayShown());
    selector->NextBtn();  // map 4: never played
    // The previous press already reached map 4, so this one must stop there instead of running
    // past the end or wrapping round.
    selector->NextBtn();
    EXPECT_EQ(gm->currentMap, 4);
    EXPECT_TRUE(PageShown(3));
    EXPECT_TRUE(Locked(3));
    EXPECT_FALSE(PlayShown());

    // Three presses lead from map 4 to map 1; the other two must leave it there.
    for (int i = 0; i < 5; ++i) selector->PrevBtn();
    EXPECT_EQ(gm->currentMap, 1);
    EXPECT_TRUE(PageShown(0));
    EXPECT_TRUE(PlayShown());
}

}  // namespace
