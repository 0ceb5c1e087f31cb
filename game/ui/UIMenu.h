#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

// The menu's home page: the gold balance, the play button and the achievement marker. The
// actions that start and leave runs come with the menu screens.
class UIMenu : public MonoSingleton<UIMenu> {
public:
    engine::Text* coinTxt = nullptr;
    engine::GameObject* UICoin = nullptr;
    engine::GameObject* UIHome = nullptr;
    engine::GameObject* UISettingOb = nullptr;
    engine::GameObject* PlayBtnOb = nullptr;
    engine::GameObject* NotificaltionImg = nullptr;

    // The home page shows the balance when it first starts; later changes count up to it.
    void Start() override;

    // Starts a run on the selected map (also the result screen's next-map and play-again).
    void PlayBtn();
    // Ends a run and returns to the home page.
    void HomeBtn();
    // Pads a map number to three digits for the analytics events.
    static std::string MordifyNumber(int number);
};

}  // namespace game
