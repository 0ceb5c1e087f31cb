#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

class UIEndGame;

// The run's HUD. It owns the pause state and the time scale during a run and the switch to the
// end-of-run screen.
class UIGamePlay : public MonoSingleton<UIGamePlay> {
public:
    engine::GameObject* UIGameOver = nullptr;
    UIEndGame* UIEndGameScript = nullptr;
    engine::GameObject* UIInGame = nullptr;
    engine::GameObject* UICoin = nullptr;
    engine::Text* cointTxt = nullptr;
    engine::GameObject* HPBoss = nullptr;
    engine::Image* HpBossImg = nullptr;
    engine::Text* nameBoss = nullptr;
    std::vector<engine::GameObject*> UIObs;  // top-level panels, switched by name
    bool IsPause = false;

    void PauseGame();
    // Resume after 1 s of real time; a second request replaces a pending one.
    void ContinuesGame();
    // Resume at once (a touch on the joystick).
    void ContinuesGame2();

    void ShowUIBoss(bool IsShow);
    void ShowGameOver(bool isVictory);
    engine::Sequence IEShowGameOver(bool isVictory);
    // Shows every panel whose object name occurs inside `name` and hides the others.
    void ShowUI(const std::string& name);

    bool resumePending() const;

private:
    engine::Sequence IEResume();
    engine::SequenceHandle pendingResume_;
};

}  // namespace game
