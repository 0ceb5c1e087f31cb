#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

class UISetting;

// The menu's home page: the gold balance, the play button and the achievement marker; it starts
// runs, brings the player back from them and opens the settings panel.
class UIMenu : public MonoSingleton<UIMenu> {
public:
    engine::Text* coinTxt = nullptr;
    engine::GameObject* UICoin = nullptr;
    engine::GameObject* UIHome = nullptr;
    engine::GameObject* UISettingOb = nullptr;
    engine::GameObject* PlayBtnOb = nullptr;
    engine::GameObject* NotificaltionImg = nullptr;
    game::UISetting* UISetting = nullptr;

    // The home page shows the balance when it first starts; later changes count up to it.
    void Start() override;

    // Starts a run on the selected map (also the result screen's next-map and play-again).
    void PlayBtn();
    // Ends a run and returns to the home page.
    void HomeBtn();
    // Shows or hides the settings panel: during a run with its in-run group (home, close), in
    // the menu with its back button.
    void ShowUISetting(bool isShow);
    void ShowPlayBtn(bool IsShow);
    // Asks the ad network to show its privacy-consent form again; the answer is not used here.
    void OnCornfirmAds();
    // Pads a map number to three digits for the analytics events.
    static std::string MordifyNumber(int number);
};

}  // namespace game
