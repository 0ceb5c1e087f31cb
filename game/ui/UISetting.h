#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

// The settings panel: music, sound and vibration toggles, stored in the preferences as 1 for off
// and 0 for on. In the menu it has a back button; during a run it is the pause panel, with a home
// button and a button that closes it and lets the player resume. The three flags are shared with
// the rest of the game (the camera shake and vibration read IsVibrationOff).
class UISetting : public engine::Component {
public:
    static inline bool IsVibrationOff = true;
    static inline bool IsSoundOff = false;
    static inline bool IsMusicOff = false;
    static constexpr const char* Vibration = "Vibration";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Music = "Music";

    engine::Transform* VibrationBtn = nullptr;  // each toggle has the children "OnBtn" and "OffBtn"
    engine::Transform* MusicBtn = nullptr;
    engine::Transform* SoundBtn = nullptr;
    engine::GameObject* gdprButton = nullptr;

    // Reads the stored settings the first time the panel is shown with the menu.
    void Start() override;

    void MusicOnBtn();
    void SoundOnBtn();
    void VibrationOnBtn();
    // The in-run home button: leaves the run for the menu.
    void HomeBtn();
    // The in-run close button: the panel goes and the run waits for the player's touch.
    void CloseBtn();
    void GetData();
    static void SetData(const std::string& key, int turnOff);

    // Reads the stored flags (storing the first launch's when there are none) and applies music
    // and sound to the audio manager. The game calls it as soon as the audio exists, so a saved
    // "music off" is silent from the first note; the panel's own start reads them again.
    static void LoadStoredSettings();

private:
    void ShowToggles();
    static void ShowToggle(engine::Transform* toggle, bool isOn);
};

}  // namespace game
