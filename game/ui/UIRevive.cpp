/*
 * Runs the revive offer to one of two ends: the button takes it, or the countdown runs out and the
 * HUD starts the defeat. IsStart is the switch between them: OnEnable arms it, and both ends clear
 * it and hide the screen.
 */
#include "game/ui/UIRevive.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"
#include "game/player/CharacterBase.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"

namespace game {

void UIRevive::Awake() {
    if (ReviveBtn) {
        // The listener holds an engine reference instead of a bare pointer and checks it on each
        // click, so a click after the component is gone does nothing.
        engine::Ref<UIRevive> self(this);
        ReviveBtn->onClick.AddListener([self] {
            if (UIRevive* revive = self.Get()) revive->reviveAdsBtn();
        });
    }
}

void UIRevive::OnEnable() {
    IsStart = true;
}

void UIRevive::Update() {
    if (!IsStart) return;
    Timecount -= engine().time.unscaledDeltaTime;
    if (Timecount < 0) {
        IsStart = false;
        Timecount = 0;
        gameObject->SetActive(false);
        if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ShowGameOver(false);
        return;
    }
    // The cast drops the fraction: 6.9 shows 6, and the last second shows 0.
    if (text) text->text = std::to_string(static_cast<int>(Timecount));
}

void UIRevive::reviveAdsBtn() {
    // Stops the countdown first, so an accepted offer cannot also end the run.
    IsStart = false;
    gameObject->SetActive(false);
    if (WaveController* waves = WaveController::Instance()) waves->NurClearBoom();
    GameController* gc = GameController::Instance();
    CharacterBase* character = gc ? gc->characterBase : nullptr;
    if (character) {
        character->Revive();
        character->SetIsDie(true);
    }
    // The HUD's camera comes first and the controller's is the fallback; ZoomIn(false) undoes the
    // zoom of the offer.
    CameraFollowTarget* cam = nullptr;
    if (UIGamePlay* hud = UIGamePlay::Instance()) cam = hud->cameraFollow;
    if (!cam && gc) cam = gc->mainCamera;
    if (cam) cam->ZoomIn(false);
}

}  // namespace game
