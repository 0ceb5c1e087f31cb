/*
 * Keeps three switches in step: the static flags, the stored preferences and the audio manager.
 * LoadStoredSettings fills the flags and applies them to the audio; GetData then draws the toggles
 * and wires their buttons. From there each click on a toggle flips the flag, stores it and redraws
 * that toggle. The flags mean "off" while ShowToggle and the audio manager take "on", which is why
 * values are negated between them.
 */
#include "game/ui/UISetting.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/services/VarnoBridge.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMenu.h"

namespace game {

namespace {

void Wire(engine::Transform* toggle, void (UISetting::*flip)(), UISetting* self) {
    if (!toggle) return;
    // Both children get the same handler, because only one of them shows at a time and a click on
    // either means "flip".
    for (const char* part : {"OnBtn", "OffBtn"})
        if (engine::Transform* child = toggle->Find(part))
            if (auto* button = child->gameObject->GetComponent<engine::Button>()) {
                // Clearing first keeps a repeated GetData from adding a second listener, which
                // would flip the setting twice per click and leave it unchanged.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([self, flip] { (self->*flip)(); });
            }
}

}  // namespace

void UISetting::LoadStoredSettings() {
    // The vibration key alone tells whether settings were stored, which works because the three
    // are first written together below. A new setting added later needs its own check, or it would
    // be read without ever having been stored.
    if (engine::Preferences::HasKey(Vibration)) {
        IsVibrationOff = engine::Preferences::GetInt(Vibration) == 1;
        IsSoundOff = engine::Preferences::GetInt(Sound) == 1;
        IsMusicOff = engine::Preferences::GetInt(Music) == 1;
    } else {
        // With the default flags a first launch stores 1 for vibration and 0 for sound and music.
        SetData(Vibration, IsVibrationOff ? 1 : 0);
        SetData(Sound, IsSoundOff ? 1 : 0);
        SetData(Music, IsMusicOff ? 1 : 0);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetMusic(!IsMusicOff);
        audio->SetSound(!IsSoundOff);
    }
}

void UISetting::Start() {
    GetData();
}

void UISetting::GetData() {
    LoadStoredSettings();
    ShowToggles();
    Wire(MusicBtn, &UISetting::MusicOnBtn, this);
    Wire(SoundBtn, &UISetting::SoundOnBtn, this);
    Wire(VibrationBtn, &UISetting::VibrationOnBtn, this);
    if (gdprButton) gdprButton->SetActive(VarnoBridge::instance && VarnoBridge::instance->isHaveGDPR);
}

void UISetting::SetData(const std::string& key, int turnOff) {
    engine::Preferences::SetInt(key, turnOff);
}

void UISetting::ShowToggle(engine::Transform* toggle, bool isOn) {
    if (!toggle) return;
    if (engine::Transform* on = toggle->Find("OnBtn")) on->gameObject->SetActive(isOn);
    if (engine::Transform* off = toggle->Find("OffBtn")) off->gameObject->SetActive(!isOn);
}

void UISetting::ShowToggles() {
    ShowToggle(MusicBtn, !IsMusicOff);
    ShowToggle(SoundBtn, !IsSoundOff);
    ShowToggle(VibrationBtn, !IsVibrationOff);
}

void UISetting::MusicOnBtn() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) {
        audio->UiButtonSound();
        audio->SetMusic(!audio->IsMusicOn());
    }
    // The toggle is drawn before the flag flips, so the old "off" value serves as the new "on"
    // value. With music on, IsMusicOff is false: OffBtn shows, then the flag becomes true and 1 is
    // stored. Swapping these two lines would show the wrong button.
    ShowToggle(MusicBtn, IsMusicOff);
    IsMusicOff = !IsMusicOff;
    SetData(Music, IsMusicOff ? 1 : 0);
}

void UISetting::SoundOnBtn() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) {
        // The click is requested before the switch, so it goes out under the old sound setting.
        audio->UiButtonSound();
        audio->SetSound(!audio->IsSoundOn());
    }
    ShowToggle(SoundBtn, IsSoundOff);
    IsSoundOff = !IsSoundOff;
    SetData(Sound, IsSoundOff ? 1 : 0);
}

void UISetting::VibrationOnBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    ShowToggle(VibrationBtn, IsVibrationOff);
    // Nothing is applied here: code that vibrates reads the static flag itself.
    IsVibrationOff = !IsVibrationOff;
    SetData(Vibration, IsVibrationOff ? 1 : 0);
}

void UISetting::HomeBtn() {
    // The panel is hidden before the menu begins to unload the run.
    gameObject->SetActive(false);
    if (UIMenu* menu = UIMenu::Instance()) menu->HomeBtn();
}

void UISetting::CloseBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    gameObject->SetActive(false);
    // The run stays paused: the touch-to-continue hint shows and the stick resumes it.
}

}  // namespace game
